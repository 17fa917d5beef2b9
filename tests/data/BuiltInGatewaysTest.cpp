/*
 * Checks the fixed per-game gateway data. installBuiltInGateways fills the first
 * kBuiltInGatewayCount rows of a CurrentGatewayTable with four gateways. Their time zones and
 * addresses are the same for every game, while their names depend on the game kind.
 * GameGatewayValues::of maps each game kind to a key and to the value names used for reading and
 * writing, and throws std::out_of_range for kinds outside the three known ones.
 */
#include "data/BuiltInGateways.h"

#include "data/GameGatewayValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace vellicor {
namespace {

TEST(BuiltInGateways, FourOfficialGatewaysNamedPerGame) {
    const char* addresses[] = {"uswest.battle.net", "useast.battle.net", "asia.battle.net",
                               "europe.battle.net"};
    const char* timeZones[] = {"8", "6", "-9", "-1"};
    const char* warcraftNames[] = {"Lordaeron(U.S. West)", "Azeroth(U.S. East)", "Kalimdor(Asia)",
                                   "Northrend(Europe)"};
    const char* battleNetNames[] = {"U.S. West", "U.S. East", "Asia", "Europe"};

    // The loop covers all three kinds because only gkWarCraft3 gets the names from warcraftNames,
    // and both other kinds must fall back to battleNetNames.
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        CurrentGatewayTable table{};
        // Filling each row with "x" first shows which rows the call overwrites, and proves that it
        // clears Note instead of leaving the old text.
        for (CurrentGateway& rec : table) { // stale data everywhere
            rec.Name.assign("x");
            rec.Note.assign("x");
        }

        installBuiltInGateways(game, table);
        for (int i = 0; i < kBuiltInGatewayCount; ++i) {
            EXPECT_EQ(table[i].Name.str(),
                      game == gkWarCraft3 ? warcraftNames[i] : battleNetNames[i]);
            EXPECT_EQ(table[i].TimeZone.str(), timeZones[i]);
            EXPECT_EQ(table[i].Address.str(), addresses[i]);
            // The built-in rows carry no test result, so Note must be empty even though it held
            // "x" before the call.
            EXPECT_TRUE(table[i].Note.empty());
        }
        // Row 4 lies just past the four built-in rows and keeps its stale name, so the call writes
        // those rows only.
        EXPECT_EQ(table[4].Name.str(), "x");
    }
}

TEST(GameGatewayValues, KeysAndNamesPerGame) {
    const auto& warcraft = GameGatewayValues::of(gkWarCraft3);
    EXPECT_EQ(warcraft.key, "Software\\Blizzard Entertainment\\Warcraft III");
    EXPECT_EQ(warcraft.readName, "Battle.net Gateways");
    EXPECT_EQ(warcraft.writeName, "Battle.net Gateways");

    const auto& diablo = GameGatewayValues::of(gkDiablo2);
    EXPECT_EQ(diablo.key, "Software\\Battle.net\\Configuration");
    EXPECT_EQ(diablo.readName, "Diablo II Battle.net gateways");
    // This read name differs from the write name only by the case of one letter, so the test pins
    // both spellings.
    EXPECT_EQ(diablo.writeName, "Diablo II Battle.net Gateways");

    const auto& starcraft = GameGatewayValues::of(gkStarCraft);
    EXPECT_EQ(starcraft.key, "Software\\Battle.net\\Configuration");
    EXPECT_EQ(starcraft.readName, "Battle.net Gateways");
    EXPECT_EQ(starcraft.writeName, "Battle.net Gateways");

    // 3 is one past the last known kind and -1 is below the first, so both must throw instead of
    // returning a table entry.
    EXPECT_THROW(GameGatewayValues::of(static_cast<GameKind>(3)), std::out_of_range);
    EXPECT_THROW(GameGatewayValues::of(static_cast<GameKind>(-1)), std::out_of_range);
}

} // namespace
} // namespace vellicor
