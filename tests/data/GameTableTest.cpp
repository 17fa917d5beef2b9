/*
 * Checks the per-game table the data code reads. Each row must sit at its own game's index, and
 * its names, command words, badge letters and file settings must not be shared with another game.
 * Its registry key and value names must keep each game's list apart. Fixed values for the three
 * games are pinned. The rowsInPlace check used by the tables' static_asserts is tried on a whole,
 * a short and a reordered array.
 */
#include "data/GameTable.h"

#include "data/GbkCharacters.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace vellicor {
namespace {

TEST(GameTable, EachGameHasOneRowInItsOwnPlaceWithNamesOfItsOwn) {
    std::set<std::string_view> names, words, letters;
    std::set<Setting> files;
    for (std::size_t i = 0; i < kGameTable.size(); ++i) {
        const GameFacts& facts = kGameTable[i];
        EXPECT_EQ(static_cast<std::size_t>(facts.game), i);
        // Comparing addresses shows gameFacts returns a reference to the row inside kGameTable
        // itself.
        EXPECT_EQ(&gameFacts(facts.game), &facts);
        EXPECT_TRUE(names.insert(facts.name).second) << facts.name;
        EXPECT_TRUE(words.insert(facts.commandWord).second) << facts.commandWord;
        EXPECT_TRUE(letters.insert(facts.badgeLetters).second) << facts.badgeLetters;
        EXPECT_TRUE(files.insert(facts.gameFileSetting).second) << facts.name;
        EXPECT_EQ(gameOfFileSetting(facts.gameFileSetting), facts.game);
    }
    EXPECT_EQ(gameOfFileSetting(Setting::HomePage), std::nullopt);
    // Both ends are guarded: kGameCount is one past the last game and -1 lies below the first, and
    // each throws out_of_range.
    EXPECT_THROW(gameFacts(kGameCount), std::out_of_range);
    EXPECT_THROW(gameFacts(static_cast<GameKind>(-1)), std::out_of_range);
}

// Two games sharing a value would overwrite each other's list; the name a game reads and the
// one we write must address the same value.
TEST(GameTable, EachGameKeepsItsListInAValueOfItsOwn) {
    for (const GameFacts& facts : kGameTable) {
        EXPECT_TRUE(gbkEqualIgnoringAsciiCase(facts.gatewayReadName, facts.gatewayWriteName))
            << facts.name;
        // The next test pins the base at 0 for WarCraft III and at 1 for Diablo II and StarCraft.
        EXPECT_TRUE(facts.defaultIndexBase == 0 || facts.defaultIndexBase == 1) << facts.name;
        for (const GameFacts& other : kGameTable) {
            // Diablo II and StarCraft share the gateway key, as the next test's cases show, so
            // only the pair of key and write name has to differ between games.
            const bool sameValue =
                gbkEqualIgnoringAsciiCase(facts.gatewayKey, other.gatewayKey) &&
                gbkEqualIgnoringAsciiCase(facts.gatewayWriteName, other.gatewayWriteName);
            EXPECT_EQ(sameValue, other.game == facts.game) << facts.name << ", " << other.name;
        }
    }
}

TEST(GameTable, TheKeysAndWordsTheGamesAndScriptsKnow) {
    const struct {
        GameKind game;
        const char* word;
        const char* gatewayKey;
        int base;
        RootKey installRoot;
        const char* installKey;
    } cases[] = {
        {gkWarCraft3, "war3", "Software\\Blizzard Entertainment\\Warcraft III", 0,
         RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Warcraft III"},
        {gkDiablo2, "d2", "Software\\Battle.net\\Configuration", 1, RootKey::CurrentUser,
         "Software\\Blizzard Entertainment\\Diablo II"},
        {gkStarCraft, "sc", "Software\\Battle.net\\Configuration", 1, RootKey::LocalMachine,
         "Software\\Blizzard Entertainment\\Starcraft"},
    };
    for (const auto& c : cases) {
        const GameFacts& facts = gameFacts(c.game);
        EXPECT_EQ(facts.commandWord, c.word);
        EXPECT_EQ(facts.gatewayKey, c.gatewayKey);
        EXPECT_EQ(facts.defaultIndexBase, c.base);
        EXPECT_EQ(facts.installRoot, c.installRoot);
        EXPECT_EQ(facts.installKey, c.installKey);
    }
}

// Smallest row type: rowsInPlace is given a pointer to its game member and reads nothing else.
struct Row {
    GameKind game;
};

// What the tables' static_asserts rely on: a row left out comes as one of the first game.
TEST(GameTable, ARowLeftOutOrMisplacedFailsTheCheck) {
    constexpr std::array<Row, kGameCount> whole{{{gkWarCraft3}, {gkDiablo2}, {gkStarCraft}}};
    // With two initializers the following element is value-initialized, so its game is the first
    // enumerator and stands out of place.
    constexpr std::array<Row, kGameCount> rowLeftOut{{{gkWarCraft3}, {gkDiablo2}}};
    constexpr std::array<Row, kGameCount> swapped{{{gkWarCraft3}, {gkStarCraft}, {gkDiablo2}}};
    // The static_asserts prove the check works at compile time, and the EXPECT lines repeat it at
    // run time.
    static_assert(rowsInPlace<&Row::game>(whole));
    static_assert(!rowsInPlace<&Row::game>(rowLeftOut));
    static_assert(!rowsInPlace<&Row::game>(swapped));
    EXPECT_TRUE(rowsInPlace<&Row::game>(whole));
    EXPECT_FALSE(rowsInPlace<&Row::game>(rowLeftOut));
    EXPECT_FALSE(rowsInPlace<&Row::game>(swapped));
}

} // namespace
} // namespace vellicor
