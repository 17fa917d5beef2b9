#pragma once

#include "data/CurrentGateway.h"
#include "data/GatewayRecord.h"

#include <string>

namespace vellicor {

// The capacities of the favourites' record fields, in GBK bytes, as the record's types hold them.
constexpr std::size_t kFavouriteNameBytes = decltype(GatewayRecord::Name)::capacity;
constexpr std::size_t kFavouriteTimeZoneBytes = decltype(GatewayRecord::TimeZone)::capacity;
constexpr std::size_t kFavouriteAddressBytes = decltype(GatewayRecord::Address)::capacity;
constexpr std::size_t kFavouriteNoteBytes = decltype(GatewayRecord::Note)::capacity;

// A gateway of the current list as a favourite (an unknown server type, no description), or,
// when one of its texts does not fit its field, why not: the field and its limit in UTF-8
// ("地址超过 25 字节"). The fixed-width record is never given a cut text.
struct FavouriteRecordFit {
    GatewayRecord record{};
    std::string tooLong; // empty when it fits
};

FavouriteRecordFit favouriteRecordOf(const CurrentGateway& gateway);

// A favourite as a gateway of the current list, with no test result.
CurrentGateway currentGatewayOf(const GatewayRecord& favourite);

} // namespace vellicor
