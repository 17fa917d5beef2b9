/*
 * Tests for copying gateway entries: selected rows of the shown game's list go to one of the two
 * other games' stored lists or into the favourites, and selected favourites go into the current
 * list. Each test stores lists through the fixture before start(), selects rows, triggers a menu
 * action or button, and then compares the stored registry value or favourites file with what the
 * views show and with the messages raised. The tests cover the 99-entry limit of a game list, the
 * 50-entry limit of a favourites category, duplicate skipping, a change made by another program
 * during a copy, and a target list that cannot be read.
 */
#include "FavouritesFixture.h"
#include "FileBytes.h"
#include "OtherWriter.h"

#include "data/CurrentList.h"
#include "data/GameGatewayValues.h"
#include "favourites/CopyCommands.h"
#include "favourites/FavouriteCommands.h"

#include <QAction>
#include <QTabBar>
#include <QTreeView>

namespace vellicor::test {
namespace {

class CopyCommandsTest : public FavouritesFixture {
protected:
    // The in-memory favourites of the main window; tests compare this with storedFavourites() to
    // show that memory and file agree after a command.
    const Favourites& favourites() { return forms->mainWindow->favourites().favourites(); }
    // Turns string literals into the same type that storedAddresses() returns, so EXPECT_EQ can
    // compare the two directly.
    std::vector<std::string> addresses(std::initializer_list<const char*> texts) {
        return std::vector<std::string>(texts.begin(), texts.end());
    }
    // Another address for the row, as if the user had typed it (not saved).
    void readdress(int row, const std::string& address) {
        CurrentList& list = main().currentList();
        // Name and time zone are taken from the row's own record, so only the address differs
        // afterwards.
        const CurrentGateway gateway = list.record(row);
        list.setEntry(row, gateway.Name.str(), gateway.TimeZone.str(), address);
    }
};

// For each game, the expected pair is the order WarCraft III, Diablo II, StarCraft with the
// current game left out; for example, from Diablo II index 0 gives WarCraft III and index 1 gives
// StarCraft.
TEST(CopyTargetTest, TheOtherTwoGamesInTabOrder) {
    struct Case {
        GameKind current, first, second;
    };
    for (const Case& c :
         {Case{gkWarCraft3, gkDiablo2, gkStarCraft}, Case{gkDiablo2, gkWarCraft3, gkStarCraft},
          Case{gkStarCraft, gkWarCraft3, gkDiablo2}}) {
        // Streaming c.current names the failing case in the failure output.
        EXPECT_EQ(CopyCommands::otherGame(c.current, 0), c.first) << c.current;
        EXPECT_EQ(CopyCommands::otherGame(c.current, 1), c.second) << c.current;
    }
}

TEST_F(CopyCommandsTest, CopyToAnotherGameAppendsThereAndShowsIt) {
    // The source holds w.1..w.4; the StarCraft target holds s.1..s.3 with default index 1.
    storeGameList(gkWarCraft3, 4, "w.");
    storeGameList(gkStarCraft, 3, "s.", 1);
    start();
    main().currentList().setTestResult(0, "15ms");
    // Rows 0 and 2 are w.1 and w.3, and from WarCraft III the second target is StarCraft.
    selectRows({0, 2});
    copyToSecondGameItem()->trigger();

    EXPECT_EQ(gameTabs()->currentIndex(), gkStarCraft);
    EXPECT_EQ(storedAddresses(gkStarCraft), addresses({"s.1", "s.2", "s.3", "w.1", "w.3"}));
    // The target's default index stays at 1, because appending does not move it.
    EXPECT_EQ(main().currentList().defaultIndex(), 1);
    EXPECT_EQ(shownAddresses(),
              (QStringList{QStringLiteral("s.1"), QStringLiteral("s.2"), QStringLiteral("s.3"),
                           QStringLiteral("w.1"), QStringLiteral("w.3")}));
    // The test result stays behind: the copy arrives untested.
    EXPECT_TRUE(main().currentList().record(3).Note.empty());
    // Row 3 is the first copied entry, w.1, whose source row carried the 15ms result.
    EXPECT_EQ(cell(3, 3), QString());
    EXPECT_TRUE(!gatewayList()->selectionModel()->hasSelection());
    // The source list keeps its four entries, because a copy takes nothing away.
    EXPECT_EQ(storedAddresses(gkWarCraft3).size(), 4U);
    EXPECT_TRUE(messages.shown.empty());
}

// A script's add to the target list, made while the copy is under way, is kept: the copy reads
// and writes the target in one locked change.
TEST_F(CopyCommandsTest, AnAddByAnotherProgramDuringTheCopyToAnotherGameIsKept) {
    storeGameList(gkWarCraft3, 2, "w.");
    storeGameList(gkStarCraft, 1, "s.");
    start();
    selectRows({1});
    OtherWriter script(prefix(), [](Registry& registry) {
        CurrentList list;
        list.load(registry, gkStarCraft);
        CurrentGateway added{};
        added.Name.assign("Cli");
        added.TimeZone.assign("1");
        added.Address.assign("10.9.9.9");
        list.append(added);
        list.save(registry);
    });
    // The action named G2 sends row 1 (w.2) to StarCraft here, as the stored result shows.
    action("G2")->trigger();
    // Without this check, a script that never ran would let the rest pass without testing
    // anything.
    ASSERT_TRUE(script.changed());
    // The script's row comes before w.2, so the copy appended to the list as the script had left
    // it.
    EXPECT_EQ(storedAddresses(gkStarCraft), addresses({"s.1", "10.9.9.9", "w.2"}));
    EXPECT_EQ(shownAddresses(), (QStringList{QStringLiteral("s.1"), QStringLiteral("10.9.9.9"),
                                             QStringLiteral("w.2")}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CopyCommandsTest, OnStarCraftTheFirstEntryCopiesToWarCraftAndTheSecondToDiablo) {
    storeGameList(gkStarCraft, 2, "s.");
    storeGameList(gkWarCraft3, 1, "w.");
    storeGameList(gkDiablo2, 1, "d.");
    start();
    // The two menu texts follow the shown game, so the tab is switched before they are read.
    gameTabs()->setCurrentIndex(gkStarCraft);
    EXPECT_EQ(copyToFirstGameSelectionItem()->text(), QStringLiteral("WarCraft III"));
    EXPECT_EQ(copyToSecondGameSelectionItem()->text(), QStringLiteral("Diablo II"));
    selectRows({1});
    copyToFirstGameSelectionItem()->trigger();
    EXPECT_EQ(storedAddresses(gkWarCraft3), addresses({"w.1", "s.2"}));

    // The first copy moved the tabs to WarCraft III, so the test returns to StarCraft before the
    // second copy.
    gameTabs()->setCurrentIndex(gkStarCraft);
    selectRows({0});
    copyToSecondGameSelectionItem()->trigger();
    EXPECT_EQ(gameTabs()->currentIndex(), gkDiablo2);
    EXPECT_EQ(storedAddresses(gkDiablo2), addresses({"d.1", "s.1"}));
}

TEST_F(CopyCommandsTest, CopyToAnotherGameStopsAtNinetyNine) {
    storeGameList(gkWarCraft3, 5, "w.");
    // Diablo II holds 97 entries, so only 2 of the 5 copied rows fit: 97 + 2 = 99, and w.3..w.5
    // are dropped with one message.
    storeGameList(gkDiablo2, 97, "d.");
    start();
    selectRows({0, 1, 2, 3, 4});
    copyToFirstGameItem()->trigger();

    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("当前列表最大数为99，超过部分已自动删除!"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("导入文件"));
    const std::vector<std::string> stored = storedAddresses(gkDiablo2);
    ASSERT_EQ(stored.size(), 99U);
    EXPECT_EQ(stored[97], "w.1");
    EXPECT_EQ(stored[98], "w.2");
    // The shown list is now Diablo II, which is full, so adding is disabled.
    EXPECT_EQ(main().currentList().count(), 99);
    EXPECT_FALSE(addButton()->isEnabled());
}

TEST_F(CopyCommandsTest, TargetListThatCannotBeReadGetsNothing) {
    storeGameList(gkWarCraft3, 3, "w.");
    {
        // A default index that is no number: reading the list fails.
        const GameGatewayValues& where = GameGatewayValues::of(gkStarCraft);
        Registry reg(prefix());
        ASSERT_TRUE(reg.openKey(where.key, KeyOpening::Create));
        // The explicit length of 19 keeps the embedded NUL bytes, which a plain literal conversion
        // would cut at the first NUL.
        reg.writeBinaryData(where.writeName, std::string("1001\0x1\0"
                                                         "10.0.0.1\0"
                                                         "8\0A\0\0",
                                                         19));
    }
    start();
    // The bytes of user.reg are captured after start, so the comparison below shows that the
    // failed copy wrote nothing.
    const std::string userReg = readFileBytes(prefix() / "user.reg");
    selectRows({0});
    // From WarCraft III the second target is StarCraft, the list made unreadable above.
    copyToSecondGameSelectionItem()->trigger();

    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'x1' is not a valid integer value")});
    EXPECT_EQ(readFileBytes(prefix() / "user.reg"), userReg);
    // The tabs stay on the source game and its three rows, because nothing was copied.
    EXPECT_EQ(gameTabs()->currentIndex(), gkWarCraft3);
    EXPECT_EQ(main().currentList().count(), 3);
}

TEST_F(CopyCommandsTest, FortyEightPlusFiveIntoTheFavouritesThroughTheMenu) {
    // Domestic holds cn0..cn47, two short of the 50 limit.
    storeFavourites(favouritesOf(numberedFavourites("cn", 48)));
    storeGameList(gkWarCraft3, 6, "w.");
    start();
    // Row 0 is a duplicate, skipped without a word before the limit is met.
    readdress(0, "cn3");
    // Row 0 is skipped as a duplicate of cn3, w.2 and w.3 fill places 49 and 50, and w.4..w.6 are
    // dropped.
    selectRows({0, 1, 2, 3, 4, 5});
    copyToFavouritesItem()->trigger();

    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("常用列表最大数为50，超过部分已自动删除"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("复制Gateway"));
    ASSERT_EQ(favouriteRowCount(), 50);
    EXPECT_EQ(favouriteCell(48, 2), QStringLiteral("w.2"));
    EXPECT_EQ(favouriteCell(49, 2), QStringLiteral("w.3"));
    // Copied rows show 未知 as their server type and carry no description.
    EXPECT_EQ(favouriteCell(49, 3), QStringLiteral("未知"));
    EXPECT_EQ(favouriteCell(49, 4), QString());
    EXPECT_EQ(storedFavourites(), favourites());
    EXPECT_EQ(storedFavourites().count(fcDomestic), 50);
}

TEST_F(CopyCommandsTest, CopyToFavouritesGoesToTheShownCategoryAndSkipsHeldAddresses) {
    // The foreign category already holds w.1.
    storeFavourites(favouritesOf({}, {favourite("w.1")}));
    storeGameList(gkWarCraft3, 3, "w.");
    start();
    showCategory(fcForeign);
    main().currentList().setTestResult(1, "20ms");
    // W.1 differs from the held w.1 only in case, and it is copied, so the duplicate check is
    // case-sensitive.
    readdress(2, "W.1");
    selectRows({0, 1, 2});
    copyToFavouritesSelectionItem()->trigger();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(favouriteColumn(2),
              (QStringList{QStringLiteral("w.1"), QStringLiteral("w.2"), QStringLiteral("W.1")}));
    // Only the held w.1 has a description; the 20ms result on row 1 does not become w.2's
    // description.
    EXPECT_EQ(favouriteColumn(4), (QStringList{QStringLiteral("说明"), QString(), QString()}));
    EXPECT_EQ(storedFavourites().count(fcForeign), 3);
    EXPECT_EQ(storedFavourites().count(fcDomestic), 0);

    // Copying what is all held already writes nothing and says nothing.
    const std::string before = readFileBytes(favouritesFile());
    selectRows({0});
    // Row 0 is w.1, which is already held, so there is nothing to write.
    copyToFavouritesItem()->trigger();
    EXPECT_EQ(readFileBytes(favouritesFile()), before);
    EXPECT_TRUE(messages.shown.empty());
}

// The favourites file has fixed-width fields: a longer address is refused with the field and its
// limit named, and the rest is copied.
TEST_F(CopyCommandsTest, AnAddressTooLongForTheFavouritesIsRefusedNotCut) {
    storeGameList(gkWarCraft3, 2, "w.");
    start();
    // 36 characters, over the 25-byte address field named in the message.
    readdress(0, "connect-forever.classic.blizzard.com");
    selectRows({0, 1});
    copyToFavouritesItem()->trigger();

    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("复制Gateway"));
    EXPECT_TRUE(messages.shown[0].text.contains(
        QStringLiteral("“connect-forever.classic.blizzard.com”：地址超过 25 字节")))
        << messages.shown[0].text.toStdString();
    // Only w.2 arrives; the long address is left out rather than cut to fit.
    EXPECT_EQ(favouriteColumn(2), QStringList{QStringLiteral("w.2")});
    EXPECT_EQ(storedFavourites().count(fcDomestic), 1);
}

TEST_F(CopyCommandsTest, FavouritesToTheCurrentListStopAtNinetyNine) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 3)));
    // 98 entries leave room for one more, so of cn0..cn2 only cn0 is added.
    storeGameList(gkWarCraft3, 98, "w.");
    start();
    selectFavourites({0, 1, 2});
    // The button copies the selected favourites into the shown game's list.
    addToCurrentButton()->click();

    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("当前列表最大数为99，超过部分已自动删除!"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("导入文件"));
    const std::vector<std::string> stored = storedAddresses(gkWarCraft3);
    ASSERT_EQ(stored.size(), 99U);
    EXPECT_EQ(stored[98], "cn0");
    EXPECT_EQ(shownRowCount(), 99);
    EXPECT_FALSE(addButton()->isEnabled());
}

TEST_F(CopyCommandsTest, FavouritesArriveWithoutTheirDescriptionAndTwiceWhenCopiedTwice) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 2)));
    // One row, w.1, with default index 0.
    storeGameList(gkWarCraft3, 1, "w.", 0);
    start();
    selectFavourites({1});
    addToCurrentItem()->trigger();
    // Triggered twice on the same favourite: the current list accepts duplicates, so cn1 arrives
    // twice.
    addToCurrentItem()->trigger();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(storedAddresses(gkWarCraft3), addresses({"w.1", "cn1", "cn1"}));
    EXPECT_EQ(shownAddresses(),
              (QStringList{QStringLiteral("w.1"), QStringLiteral("cn1"), QStringLiteral("cn1")}));
    // Row 1 is the first cn1; its favourite had the description 说明, which is not carried over.
    EXPECT_EQ(cell(1, 3), QString());
    EXPECT_TRUE(main().currentList().record(1).Note.empty());
    EXPECT_EQ(main().currentList().defaultIndex(), 0);
    EXPECT_EQ(categoryTabs()->currentIndex(), fcDomestic);
    // The favourites selection survives the copy, which is why the second trigger copies again.
    EXPECT_EQ(favouriteList()->selectionModel()->selectedRows().size(), 1);
}

} // namespace
} // namespace vellicor::test
