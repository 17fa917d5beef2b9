/*
 * Starts and stops the main window on a test prefix's registry and checks which settings it reads
 * at start-up and writes at exit. Each test seeds values under the settings key with writeSetting
 * before start(), then inspects the window. After stop() it reads the stored values back with
 * readSetting or a Registry of its own.
 */
#include "FileBytes.h"
#include "MainWindowFixture.h"

#include "app/PrefixTexts.h"
#include "data/GatewayValue.h"
#include "platform/registry/RegistryError.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

#include <fstream>
#include <sstream>

namespace vellicor::test {
namespace {

// This is the key where the program keeps its own settings. kWar3Key and kBnetKey hold the
// WarCraft III and StarCraft gateway values, going by the tests that read them.
const std::string kSettings = "Software\\Vellicor";
const std::string kWar3Key = "Software\\Blizzard Entertainment\\Warcraft III";
const std::string kBnetKey = "Software\\Battle.net\\Configuration";

class StartUpTest : public MainWindowFixture {
protected:
    // ASSERT inside a void helper only returns from this helper, so a failed open leaves the
    // calling test running.
    void writeSetting(const std::string& name, std::int32_t value) {
        Registry reg(prefix());
        ASSERT_TRUE(reg.openKey(kSettings));
        reg.writeInteger(name, value);
    }
    // Uses EXPECT rather than ASSERT because the helper returns a value, which ASSERT's early
    // return cannot supply.
    std::int32_t readSetting(const std::string& name) {
        Registry reg(prefix());
        EXPECT_TRUE(reg.openKey(kSettings));
        return reg.readInteger(name);
    }
};

// With nothing seeded, the window opens at 792x500 on the first tabs and shows four WarCraft III
// gateways, which it stores at once. Every setting appears only after stop().
TEST_F(StartUpTest, FirstStartStoresBuiltInsAndWritesEverySettingAtExit) {
    start();
    EXPECT_EQ(main().windowTitle(),
              QStringLiteral("Vellicor 1.0 beta - ") + prefixShortPathText(prefix()));
    EXPECT_EQ(main().size(), QSize(792, 500));
    EXPECT_EQ(gameTabs()->currentIndex(), 0);
    EXPECT_EQ(categoryTabs()->currentIndex(), 0);
    ASSERT_EQ(main().currentList().count(), 4);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Lordaeron(U.S. West)(默认)"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("Northrend(Europe)"));

    // The stored value must equal the encoding of the four shown records with default index 0, so
    // the shown list and the stored one agree.
    const std::string stored = storedValue(RootKey::CurrentUser, kWar3Key, "Battle.net Gateways");
    EXPECT_EQ(stored, encodeGatewayValue(gkWarCraft3, 0, main().currentList().records().data(), 4));
    // The prefix's user.reg file is read directly to see both keys written out; the key names
    // appear there with doubled backslashes.
    const std::string userReg = readFileBytes(prefix() / "user.reg");
    EXPECT_NE(userReg.find("[Software\\\\Vellicor]"), std::string::npos);
    EXPECT_NE(userReg.find("[Software\\\\Blizzard Entertainment\\\\Warcraft III]"),
              std::string::npos);
    EXPECT_TRUE(messages.shown.empty());

    stop();
    Registry reg(prefix());
    ASSERT_TRUE(reg.openKey(kSettings));
    // A data size of at least four shows that each value exists and holds a full 32-bit integer,
    // without pinning values the test never set.
    for (const char* name :
         {"TabPage1", "TabPage2", "WinWidth", "WinHeight", "MaxWin", "ConnectionTimeOut",
          "ShowGatewayList", "ShowToolBar", "AllowMultiSelect", "SaveOnExit"})
        EXPECT_GE(reg.dataSize(name), 4) << name;
    // No game file was chosen, so each game file setting reads back empty.
    for (const char* name : {"W3File", "D2File", "SCFile"})
        EXPECT_EQ(reg.readString(name), "") << name;
    EXPECT_EQ(reg.readInteger("WinWidth"), 792);
    EXPECT_EQ(reg.readInteger("WinHeight"), 500);
    EXPECT_EQ(reg.readInteger("ConnectionTimeOut"), 10000);
    EXPECT_EQ(reg.readInteger("SaveOnExit"), 1);
    EXPECT_EQ(reg.readInteger("MaxWin"), 0);
}

// One run's settings must be restored by the next: the StarCraft tab, the Education category and a
// 900x600 size.
TEST_F(StartUpTest, RemembersGameTabSizeAndViewOptions) {
    start();
    gameTabs()->setCurrentIndex(gkStarCraft);
    categoryTabs()->setCurrentIndex(fcEducation);
    main().resize(900, 600);
    stop();

    start();
    EXPECT_EQ(main().selectedGame(), gkStarCraft);
    EXPECT_EQ(categoryTabs()->currentIndex(), fcEducation);
    EXPECT_EQ(main().size(), QSize(900, 600));
    EXPECT_EQ(cell(0, 0), QStringLiteral("U.S. West(默认)"));
    // The literal is split after each \0 so the following digits are not read into an octal
    // escape; joined, \0 and 01 would become the single byte \001. Its eight bytes are compared
    // with the start of StarCraft's stored value.
    EXPECT_EQ(storedValue(RootKey::CurrentUser, kBnetKey, "Battle.net Gateways").substr(0, 8),
              std::string("1001\0"
                          "01\0",
                          8));
}

// With both toolbars hidden, the move buttons sit on Label1 at x 108 and 150, and multi-select off
// gives single selection. All three switched-off settings survive the exit.
TEST_F(StartUpTest, HiddenToolBarsKeepArrowsOnTheLabel) {
    writeSetting("ShowToolBar", 0);
    writeSetting("ShowGatewayList", 0);
    writeSetting("AllowMultiSelect", 0);
    start();
    EXPECT_TRUE(control<QWidget>("PageScroller1")->isHidden());
    EXPECT_TRUE(control<QWidget>("PageScroller2")->isHidden());
    EXPECT_TRUE(favouritePane()->isHidden());
    EXPECT_EQ(moveUpButton()->parentWidget(), static_cast<QWidget*>(control<QLabel>("Label1")));
    EXPECT_EQ(moveUpButton()->pos(), QPoint(108, 2));
    EXPECT_EQ(moveDownButton()->pos(), QPoint(150, 2));
    EXPECT_EQ(gatewayList()->selectionMode(), QAbstractItemView::SingleSelection);
    stop();
    EXPECT_EQ(readSetting("ShowToolBar"), 0);
    EXPECT_EQ(readSetting("ShowGatewayList"), 0);
    EXPECT_EQ(readSetting("AllowMultiSelect"), 0);
}

// With SaveOnExit 0, exit leaves the seeded width 700 and tab 0, even though the window was
// resized and moved to Diablo II. The Diablo II game file is still written, and ConnectionTimeOut,
// never seeded, stays absent.
TEST_F(StartUpTest, WithoutSaveOnExitOnlyGameFilesAndTheFlagAreWritten) {
    writeSetting("SaveOnExit", 0);
    writeSetting("WinWidth", 700);
    writeSetting("TabPage1", 0);
    start();
    main().resize(1000, 700);
    gameTabs()->setCurrentIndex(gkDiablo2);
    main().settings().gameFiles[gkDiablo2] = "C:\\Games\\Diablo II\\Game.exe";
    stop();
    EXPECT_EQ(readSetting("WinWidth"), 700);
    EXPECT_EQ(readSetting("TabPage1"), 0);
    EXPECT_EQ(readSetting("SaveOnExit"), 0);
    Registry reg(prefix());
    ASSERT_TRUE(reg.openKey(kSettings));
    EXPECT_EQ(reg.readString("D2File"), "C:\\Games\\Diablo II\\Game.exe");
    EXPECT_FALSE(reg.valueExists("ConnectionTimeOut"));
}

// start(640) gives a narrow screen, so the stored 1000x700 is ignored and the window opens at
// 612x400.
TEST_F(StartUpTest, NarrowScreenOpensSmallWhateverTheStoredSize) {
    writeSetting("WinWidth", 1000);
    writeSetting("WinHeight", 700);
    start(640);
    EXPECT_EQ(main().size(), QSize(612, 400));
}

// Tab indexes out of range, 7 past the end and -1 before the start, both fall back to the first
// tab.
TEST_F(StartUpTest, TabOutsideTheTabsSelectsTheFirst) {
    writeSetting("TabPage1", 7);
    writeSetting("TabPage2", -1);
    start();
    EXPECT_EQ(main().selectedGame(), gkWarCraft3);
    EXPECT_EQ(categoryTabs()->currentIndex(), 0);
}

TEST_F(StartUpTest, WrongTypeSettingIsReportedAndStartUpGoesOn) {
    {
        Registry reg(prefix());
        ASSERT_TRUE(reg.openKey(kSettings));
        // TabPage2 is then written as a string where an integer is read, making it the one faulty
        // value between two valid ones.
        reg.writeInteger("TabPage1", 2);
        reg.writeString("TabPage2", "1");
        reg.writeInteger("WinWidth", 950);
    }
    start();
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("Invalid data type for 'TabPage2'")});
    EXPECT_EQ(main().selectedGame(), gkStarCraft); // restored before the faulty value
    EXPECT_EQ(main().width(), 792);                // after it: not restored
    EXPECT_EQ(main().currentList().count(), 4);    // the list still loads
}

// Pane widths 600 and 200 give the favourite pane a quarter of the total. At 1200 wide it expects
// (1200 - 12) * 200 / 800 = 297, within two pixels. Shrinking to 300 wide stops at the 364
// minimum.
TEST_F(StartUpTest, ResizingKeepsThePaneProportionAndAMinimumWidth) {
    start();
    main().settings().gatewayPaneWidth = 600;
    main().settings().favouritePaneWidth = 200;
    main().resize(1200, 600);
    // The resize handling runs only as events are processed, so widths are read after this.
    QCoreApplication::processEvents();
    EXPECT_NEAR(favouritePane()->width(), (1200 - 12) * 200 / 800, 2);
    EXPECT_EQ(main().settings().normalWidth, 1200);
    EXPECT_EQ(main().settings().favouritePaneWidth, favouritePane()->width());
    main().resize(300, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(main().width(), 364);
}

// Maximising stores MaxWin 1 but keeps the normal 850x550 as width and height, and the next start
// maximises again.
TEST_F(StartUpTest, MaximisedWindowKeepsItsNormalSize) {
    start();
    main().resize(850, 550);
    main().showMaximized();
    stop();
    EXPECT_EQ(readSetting("MaxWin"), 1);
    EXPECT_EQ(readSetting("WinWidth"), 850);
    EXPECT_EQ(readSetting("WinHeight"), 550);
    start();
    EXPECT_TRUE(main().windowState() & Qt::WindowMaximized);
}

// Each stored size is clamped per dimension to a 1280x1024 screen: 1500x600 becomes 1280x600 and
// 900x5000 becomes 900x1024. Exit then stores the clamped size.
TEST_F(StartUpTest, StoredSizeLargerThanTheScreenIsClampedToIt) {
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        std::int32_t width, height;
        QSize expected;
    } cases[] = {{100000, 100000, {1280, 1024}},
                 {1500, 600, {1280, 600}},
                 {900, 5000, {900, 1024}},
                 {900, 600, {900, 600}}};
    for (const auto& c : cases) {
        writeSetting("WinWidth", c.width);
        writeSetting("WinHeight", c.height);
        start();
        EXPECT_EQ(main().size(), c.expected) << c.width << "x" << c.height;
        // The frame's corner, and with it the title bar, on the screen.
        EXPECT_TRUE(screen.contains(main().frameGeometry().topLeft()))
            << c.width << "x" << c.height;
        stop();
        EXPECT_EQ(readSetting("WinWidth"), c.expected.width());
        EXPECT_EQ(readSetting("WinHeight"), c.expected.height());
    }
}

} // namespace
} // namespace vellicor::test
