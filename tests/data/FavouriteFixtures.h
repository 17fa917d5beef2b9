#pragma once

#include "GatewayFixtures.h"
#include "data/FavouriteRecords.h"
#include "data/Favourites.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor::testing {

// A favourite with a description and a server type. The bytes behind each text's length
// are filled with a pattern, so tests see whether a record image travels whole.
inline GatewayRecord favourite(std::string_view address, std::string_view note = "说明",
                               std::uint8_t serverType = 0x11) {
    GatewayRecord rec{};
    std::memset(&rec, 0x5A, sizeof rec);
    rec.Name.assign("Fav " + std::string(address));
    rec.TimeZone.assign("8");
    rec.Address.assign(address);
    rec.ServerType = serverType;
    rec.Note.assign(note);
    return rec;
}

// Favourites "<prefix><i>.example.net", i in 0..count-1.
inline std::vector<GatewayRecord> numberedFavourites(std::string_view prefix, int count) {
    std::vector<GatewayRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(favourite(std::string(prefix) + std::to_string(i) + ".example.net"));
    return records;
}

inline Favourites favouritesOf(const std::vector<GatewayRecord>& domestic,
                               const std::vector<GatewayRecord>& foreign = {},
                               const std::vector<GatewayRecord>& education = {}) {
    Favourites favourites;
    for (const auto& rec : domestic)
        favourites.append(fcDomestic, rec);
    for (const auto& rec : foreign)
        favourites.append(fcForeign, rec);
    for (const auto& rec : education)
        favourites.append(fcEducation, rec);
    return favourites;
}

// The same gateways as the current list holds them.
inline std::vector<CurrentGateway> asCurrent(const std::vector<GatewayRecord>& records) {
    std::vector<CurrentGateway> gateways;
    for (const GatewayRecord& rec : records)
        gateways.push_back(currentGatewayOf(rec));
    return gateways;
}

inline std::string imageOf(const GatewayRecord& rec) {
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

inline std::vector<std::string> addressesOf(const Favourites& favourites,
                                            FavouriteCategory category) {
    std::vector<std::string> addresses;
    for (const auto& rec : favourites.records(category))
        addresses.push_back(rec.Address.str());
    return addresses;
}

} // namespace vellicor::testing
