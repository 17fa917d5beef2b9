/*
 * Tests the markers that tell which games a Wine prefix holds. gamesIn wraps registry blocks in a
 * Wine registry file header, scans them with a HiveScanner built from prefixGameMarkers for the
 * given root key, and returns the tag bits it found. holdsGame reads one of those bits back.
 */
#include "data/PrefixGameMarkers.h"

#include "platform/prefixes/HiveScanner.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// One bit per GameKind, at the position of its value.
constexpr std::uint64_t kWarCraft3 = 1u << gkWarCraft3, kDiablo2 = 1u << gkDiablo2,
                        kStarCraft = 1u << gkStarCraft;

std::uint64_t gamesIn(RootKey root, const std::string& blocks) {
    HiveScanner scanner(prefixGameMarkers(), root);
    return scanner.scanText("WINE REGISTRY Version 2\n\n#arch=win64\n\n" + blocks).tags;
}

TEST(PrefixGameMarkersTest, InstallEntriesAndGatewayValuesTellTheGames) {
    const struct {
        const char* what;
        RootKey root;
        const char* blocks;
        std::uint64_t expected;
    } cases[] = {
        {"WarCraft III installed", RootKey::CurrentUser,
         "[Software\\\\Blizzard Entertainment\\\\Warcraft III] "
         "1\n\"InstallPath\"=\"C:\\\\W\\\\\"\n",
         kWarCraft3},
        {"WarCraft III settings only", RootKey::CurrentUser,
         "[Software\\\\Blizzard Entertainment\\\\Warcraft III\\\\Gameplay] 1\n"
         "\"netgameport\"=dword:000017e0\n",
         kWarCraft3},
        {"Diablo II installed", RootKey::CurrentUser,
         "[Software\\\\Blizzard Entertainment\\\\Diablo II] 1\n\"Program\"=\"D2.exe\"\n", kDiablo2},
        {"Diablo II gateways as the game writes them", RootKey::CurrentUser,
         "[Software\\\\Battle.net\\\\Configuration] 1\n"
         "\"Diablo II Battle.net gateways\"=hex(7):31,00\n",
         kDiablo2},
        {"both lists of the shared key", RootKey::CurrentUser,
         "[Software\\\\Battle.net\\\\Configuration] 1\n\"Battle.net gateways\"=hex(7):31,00\n"
         "\"Diablo II Battle.net Gateways\"=hex(7):31,00\n",
         kDiablo2 | kStarCraft},
        {"StarCraft installed, 32-bit prefix", RootKey::LocalMachine,
         "[Software\\\\Blizzard Entertainment\\\\Starcraft] 1\n\"InstallPath\"=\"C:\\\\S\\\\\"\n",
         kStarCraft},
        {"StarCraft installed, 64-bit prefix", RootKey::LocalMachine,
         "[Software\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Starcraft] 1\n"
         "\"Brood War\"=\"y\"\n",
         kStarCraft},
        {"keys opened but never written", RootKey::CurrentUser,
         "[Software\\\\Battle.net\\\\Configuration] 1\n#time=1d\n\n"
         "[Software\\\\Blizzard Entertainment\\\\Warcraft III] 1\n#time=1d\n",
         0},
        {"another vendor's key", RootKey::CurrentUser,
         "[Software\\\\Blizzard Entertainment\\\\Warcraft III Reforged] 1\n\"x\"=\"y\"\n", 0},
    };
    // An install key or a gateway list value marks a game, but a key with no values or a key whose
    // name only begins like a game's marks nothing. The shared Battle.net key marks StarCraft
    // through one list and Diablo II through the other. The Diablo II value name is spelled with
    // different letter case in two cases, and both mark Diablo II.
    for (const auto& c : cases)
        EXPECT_EQ(gamesIn(c.root, c.blocks), c.expected) << c.what;
}

TEST(PrefixGameMarkersTest, HoldsGameReadsOneBitPerGame) {
    EXPECT_TRUE(holdsGame(kWarCraft3 | kStarCraft, gkWarCraft3));
    EXPECT_FALSE(holdsGame(kWarCraft3 | kStarCraft, gkDiablo2));
    EXPECT_TRUE(holdsGame(kWarCraft3 | kStarCraft, gkStarCraft));
    // A kind past the last game is not held, even when every bit is set.
    EXPECT_FALSE(holdsGame(~std::uint64_t{0}, static_cast<GameKind>(kGameCount)));
}

} // namespace
} // namespace vellicor
