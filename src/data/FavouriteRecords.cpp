/*
 * Turns a gateway of the current list into a favourite record and back. Name, TimeZone and Address
 * are the texts carried between the two types, and only the way into a favourite can fail,
 * reporting the first field whose text is too long.
 */
#include "data/FavouriteRecords.h"

#include "data/GatewayTables.h"

namespace vellicor {

namespace {

// Copies the text only when it fits whole; otherwise the field is left alone and the UTF-8 reason
// goes into tooLong.
template <std::size_t Capacity>
bool assignWhole(ShortString<Capacity>& field, std::string_view text, const char* what,
                 std::string& tooLong) {
    if (text.size() > Capacity) {
        tooLong = std::string(what) + "超过 " + std::to_string(Capacity) + " 字节";
        return false;
    }
    field.assign(text);
    return true;
}

} // namespace

FavouriteRecordFit favouriteRecordOf(const CurrentGateway& gateway) {
    FavouriteRecordFit fit;
    GatewayRecord& record = fit.record;
    if (assignWhole(record.Name, gateway.Name.view(), "名称", fit.tooLong) &&
        assignWhole(record.TimeZone, gateway.TimeZone.view(), "时区", fit.tooLong) &&
        assignWhole(record.Address, gateway.Address.view(), "地址", fit.tooLong)) {
        record.ServerType = stUnknown;
        record.Note.clear();
    }
    return fit;
}

CurrentGateway currentGatewayOf(const GatewayRecord& favourite) {
    CurrentGateway gateway;
    gateway.Name.assign(favourite.Name.view());
    gateway.TimeZone.assign(favourite.TimeZone.view());
    gateway.Address.assign(favourite.Address.view());
    return gateway;
}

} // namespace vellicor
