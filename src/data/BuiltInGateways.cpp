/*
 * Fills the first four rows of a gateway table with fixed official gateways. For each game it
 * picks realm names or region names, as gameFacts reports; the time zones and addresses are the
 * same for every game.
 */
#include "data/BuiltInGateways.h"

#include "data/GameTable.h"

#include <array>

namespace vellicor {

namespace {

struct BuiltInGateway {
    const char* realmName;
    const char* regionName;
    const char* timeZone;
    const char* address;
};

// Row i of this array becomes row i of the table.
constexpr std::array<BuiltInGateway, kBuiltInGatewayCount> kBuiltIns{{
    {"Lordaeron(U.S. West)", "U.S. West", "8", "uswest.battle.net"},
    {"Azeroth(U.S. East)", "U.S. East", "6", "useast.battle.net"},
    {"Kalimdor(Asia)", "Asia", "-9", "asia.battle.net"},
    {"Northrend(Europe)", "Europe", "-1", "europe.battle.net"},
}};

} // namespace

void installBuiltInGateways(GameKind game, CurrentGatewayTable& table) {
    const bool realms = gameFacts(game).builtInNaming == BuiltInNaming::Realms;
    for (int i = 0; i < kBuiltInGatewayCount; ++i) {
        const BuiltInGateway& builtIn = kBuiltIns[static_cast<std::size_t>(i)];
        CurrentGateway& rec = table[static_cast<std::size_t>(i)];
        // The record is reset before the texts are assigned, so no old Note or other field
        // survives in a built-in row.
        rec = CurrentGateway{};
        rec.Name.assign(realms ? builtIn.realmName : builtIn.regionName);
        rec.TimeZone.assign(builtIn.timeZone);
        rec.Address.assign(builtIn.address);
    }
}

} // namespace vellicor
