/*
 * Runs the main window on a prefix inside a fake home folder and switches it to other prefixes
 * through the prefix choice. The tests check the title, the tray tip, the menus, the settings
 * moved between prefixes, the games started, running connection tests, the remembered choice and
 * the WINEPREFIX notice. SetUp points HOME and XDG_CONFIG_HOME at the test's own folders and fills
 * ~/.wine with two lists, so there is always a second prefix to switch to. choosePrefixWith queues
 * a zero-delay timer before triggering the menu item, then polls until the dialog exists and has
 * stopped searching before the test's answer acts on it. Two tests seed a launcher database whose
 * games view never ends.
 */
#include "Environment.h"
#include "FileBytes.h"
#include "HangGuard.h"
#include "LoopbackPeer.h"
#include "MainWindowFixture.h"

#include "app/CloseOnSignal.h"
#include "app/PrefixDialog.h"
#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "data/PrefixChoiceStore.h"
#include "platform/files/DataLocations.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>

namespace vellicor::test {
namespace {

namespace fs = std::filesystem;
using testing::LoopbackPeer;

// The settings key inside each prefix. storeSetting and storedSetting reach it through Registry
// directly, without the window.
const std::string kSettings = "Software\\Vellicor";
// The window title is this text followed by the short path of the prefix in use, as the first test
// checks.
const QString kTitle = QStringLiteral("Vellicor 1.0 beta - ");
constexpr int kGamePort = 6112;

// Stores a game's list of gateways (name, address) in a prefix, the first one the default.
void storeList(const fs::path& prefix, GameKind game,
               std::initializer_list<std::pair<const char*, const char*>> gateways) {
    // table{} value-initialises every row, so rows past the given gateways stay empty.
    CurrentGatewayTable table{};
    int n = 0;
    for (const auto& [name, address] : gateways) {
        table[static_cast<std::size_t>(n)].Name.assign(name);
        table[static_cast<std::size_t>(n)].TimeZone.assign("8");
        table[static_cast<std::size_t>(n)].Address.assign(address);
        ++n;
    }
    const GameGatewayValues& value = GameGatewayValues::of(game);
    Registry reg(prefix);
    ASSERT_TRUE(reg.openKey(value.key, KeyOpening::Create));
    // n is both the count of filled rows and the row count encoded. With default index 0, the
    // first gateway given becomes the default.
    reg.writeBinaryData(value.writeName, encodeGatewayValue(game, 0, table.data(), n));
}

void storeSetting(const fs::path& prefix, const std::string& name, std::int32_t number) {
    Registry reg(prefix);
    ASSERT_TRUE(reg.openKey(kSettings, KeyOpening::Create));
    reg.writeInteger(name, number);
}

// A setting as stored, or -1 when there is none.
std::int32_t storedSetting(const fs::path& prefix, const std::string& name) {
    Registry reg(prefix);
    // ExistingOnly keeps a read from creating the key. -1 lets a test tell a missing setting from
    // a stored one.
    if (!reg.openKey(kSettings, KeyOpening::ExistingOnly) || !reg.valueExists(name))
        return -1;
    return reg.readInteger(name);
}

QString qtPath(const fs::path& path) {
    // Going through native() and decodeName gives the QString form the dialog and the folder
    // picker use, so paths with non-ASCII names compare equal.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// The main window on a prefix inside a fake home folder, whose ~/.wine is a second prefix.
// The remembered choice goes to a configuration folder of the test's own.
class PrefixSwitchTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // HOME is the parent of the fixture's prefix, so the prefix in use shows as ~/prefix and
        // ~/.wine sits beside it.
        env.set("HOME", home().c_str());
        env.set("XDG_CONFIG_HOME", (home() / "config").c_str());
        // nullptr clears the variable, so the user's own data folder and WINEPREFIX can neither
        // add rows nor outrank the choice.
        env.set("XDG_DATA_HOME", nullptr);
        env.set("WINEPREFIX", nullptr);
        fs::create_directories(wine() / "drive_c");
        // ~/.wine gets a two-gateway list for one game and a one-gateway list for another, which
        // the switch tests later expect to see.
        storeList(wine(), gkWarCraft3, {{"WineW3", "10.0.0.1"}, {"WineW3b", "10.0.0.2"}});
        storeList(wine(), gkDiablo2, {{"WineD2", "10.0.0.3"}});
    }

    fs::path home() const { return prefix().parent_path(); }
    fs::path wine() const { return home() / ".wine"; }
    // This is where the remembered choice is stored under XDG_CONFIG_HOME;
    // CancellingChangesNothing checks that it is never made.
    fs::path configFile() const { return home() / "config" / "vellicor" / "vellicor.conf"; }

    // A prefix no search finds, to be picked as another folder.
    fs::path makeOtherPrefix() const {
        // A single gateway named Other makes a switch to this prefix show in the first cell.
        const fs::path other = home() / "Games" / "warcraft-iii";
        fs::create_directories(other / "drive_c");
        storeList(other, gkWarCraft3, {{"Other", "10.0.0.9"}});
        return other;
    }

    // Opens the prefix choice from the list's menu and lets answer act on it while it shows,
    // once the prefixes found fill it.
    void choosePrefixWith(std::function<void(PrefixDialog&)> answer) {
        bool shown = false;
        QTimer timer; // gone with this call, should the choice not open
        timer.setSingleShot(true);
        // The timeout runs in whatever event loop is turning while the choice is open. If no
        // dialog exists on the first tick, the timer is not restarted, so shown stays false and
        // the test fails.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = main().findChild<PrefixDialog*>();
            if (!dialog)
                return;
            // While the search still runs, the timer polls every 10 ms so the answer sees the full
            // list.
            if (dialog->searching()) {
                timer.start(10);
                return;
            }
            shown = true;
            answer(*dialog);
            // An answer that leaves the dialog open is ended with reject, so the trigger returns
            // and the test can go on.
            if (dialog->isVisible())
                dialog->reject();
        });
        // The timer is started before the trigger, because the test only regains control after the
        // choice has closed.
        timer.start(0);
        switchPrefixItem()->trigger();
        EXPECT_TRUE(shown) << "the prefix choice did not open";
    }

    // Chooses the listed prefix with this path and confirms it.
    void choosePrefix(const fs::path& path) {
        choosePrefixWith([&](PrefixDialog& dialog) {
            auto* list = dialog.findChild<QTreeView*>(QStringLiteral("PrefixList"));
            // Matching the path column exactly with no hit limit (-1) returns every row with this
            // text; exactly one row must match.
            const QModelIndexList rows =
                list->model()->match(list->model()->index(0, PrefixDialog::PathColumn),
                                     Qt::DisplayRole, qtPath(path), -1, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1) << path;
            list->setCurrentIndex(rows.front());
            dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
    }

    // Lutris's game file for a prefix of its own, and a database beside it whose games table is a
    // view that never ends.
    fs::path makeLutrisGameWithHostileDatabase() const {
        const fs::path lutris = home() / ".local/share/lutris";
        const fs::path game = home() / "Games/lutris-war3";
        fs::create_directories(game / "drive_c");
        storeList(game, gkWarCraft3, {{"Lutris", "10.0.0.8"}});
        fs::create_directories(lutris / "games");
        // The game file names only a prefix and no name, so the dialog has to label the row from
        // the file name.
        std::ofstream(lutris / "games/war-1.yml") << "game:\n  prefix: " << game.string() << "\n";
        // The recursive view yields rows without end, so any query that reads the whole games
        // table never finishes.
        const std::string command =
            "sqlite3 '" + (lutris / "pga.db").string() +
            "' \"CREATE VIEW games AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
            "FROM n) SELECT 'war-1' AS configpath, 'Loop' || i AS name FROM n;\"";
        // A zero status means the sqlite3 command-line tool ran and created the view.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return game;
    }

    // Runs the event loop for ms milliseconds, so queued signals such as late test outcomes get
    // delivered.
    void spin(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    Environment env;
};

TEST_F(PrefixSwitchTest, TitleAndTrayTipShowThePrefixWithHomeAsTilde) {
    start();
    EXPECT_EQ(main().windowTitle(), kTitle + QStringLiteral("~/prefix"));
    // The tray tip mirrors the title both before and after the switch.
    EXPECT_EQ(control<QSystemTrayIcon>("CoolTrayIcon1")->toolTip(), main().windowTitle());

    choosePrefix(wine());
    EXPECT_EQ(main().windowTitle(), kTitle + QStringLiteral("~/.wine"));
    EXPECT_EQ(control<QSystemTrayIcon>("CoolTrayIcon1")->toolTip(), main().windowTitle());
}

TEST_F(PrefixSwitchTest, BothListMenusOfferTheSwitchAfterTheSettings) {
    start();
    for (const char* menuName : {"PopupMenu6", "PopupMenu7"}) {
        const QList<QAction*> actions = control<QMenu>(menuName)->actions();
        ASSERT_FALSE(actions.isEmpty()) << menuName;
        EXPECT_EQ(actions.back()->text(), QStringLiteral("切换Wine前缀(&W)...")) << menuName;
        EXPECT_TRUE(actions.back()->objectName().startsWith(QStringLiteral("SwitchPrefix")));
        ASSERT_GE(actions.size(), 2);
        EXPECT_EQ(actions[actions.size() - 2]->text(), QStringLiteral("设置(&C)")) << menuName;
    }
}

TEST_F(PrefixSwitchTest, SwitchLoadsTheNewListAndMovesTheSettingsFromOldToNew) {
    // ~/.wine is seeded with a tab and a timeout, so the switch can be seen reading them. The
    // window's own tab and timeout are then set to values that neither prefix holds.
    storeSetting(wine(), "TabPage1", gkDiablo2);
    storeSetting(wine(), "ConnectionTimeOut", 3000);
    start();
    gameTabs()->setCurrentIndex(gkStarCraft);
    main().connectionTests().setTimeOut(7000);
    // This is the list as stored under the current user before the switch. It shows later that
    // edits made after the switch leave it alone.
    const std::string oldWar3List =
        storedValue(RootKey::CurrentUser, GameGatewayValues::of(gkWarCraft3).key,
                    GameGatewayValues::of(gkWarCraft3).writeName);

    choosePrefix(wine());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    // The switch first writes the window's settings into the prefix being left, then reads those
    // of the new prefix.
    EXPECT_EQ(storedSetting(prefix(), "TabPage1"), gkStarCraft) << "written to the prefix left";
    EXPECT_EQ(storedSetting(prefix(), "ConnectionTimeOut"), 7000);
    EXPECT_EQ(main().selectedGame(), gkDiablo2) << "read from the new prefix";
    EXPECT_EQ(main().connectionTests().timeOut(), 3000);
    ASSERT_EQ(shownRowCount(), 1);
    EXPECT_EQ(cell(0, 0), QStringLiteral("WineD2(默认)"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("10.0.0.3"));
    EXPECT_EQ(forms->settingsDialog().registryPrefix(), wine()) << "the repair follows the switch";

    // The editing commands now write to the new prefix only.
    gameTabs()->setCurrentIndex(gkWarCraft3);
    ASSERT_EQ(shownRowCount(), 2);
    selectRows({1});
    main().editing().setDefaultGateway();
    EXPECT_EQ(cell(1, 0), QStringLiteral("WineW3b(默认)"));
    Registry reg(wine());
    ASSERT_TRUE(reg.openKey(GameGatewayValues::of(gkWarCraft3).key, KeyOpening::ExistingOnly));
    // Part 1 of the stored value is the default's index text, here for row 1 after
    // setDefaultGateway.
    EXPECT_EQ(splitGatewayValue(reg.readBinaryData("Battle.net Gateways")).at(1),
              defaultIndexText(gkWarCraft3, 1));
    EXPECT_EQ(storedValue(RootKey::CurrentUser, GameGatewayValues::of(gkWarCraft3).key,
                          GameGatewayValues::of(gkWarCraft3).writeName),
              oldWar3List);

    stop();
    // stop writes the settings to the prefix in use at exit. The first prefix keeps what the
    // switch wrote to it.
    EXPECT_EQ(storedSetting(wine(), "TabPage1"), gkWarCraft3) << "at exit, to the prefix in use";
    EXPECT_EQ(storedSetting(prefix(), "TabPage1"), gkStarCraft);
}

// The game reads the list the user edits: after a switch it starts in the prefix switched to, not
// in the one the window started with.
TEST_F(PrefixSwitchTest, AGameRunAfterASwitchStartsInTheNewPrefix) {
    // The game file lives in ~/.wine, yet the prefix a run uses comes from the switch: the first
    // run uses the starting prefix and the second uses ~/.wine.
    const fs::path game = wine() / "drive_c" / "war3.exe";
    std::ofstream(game) << "MZ";
    start();
    main().settings().gameFiles[gkWarCraft3] = game.string();
    button(0)->click();
    choosePrefix(wine());
    main().settings().gameFiles[gkWarCraft3] = game.string();
    button(0)->click();
    EXPECT_EQ(startedFiles, (std::vector<fs::path>{game, game}));
    EXPECT_EQ(startedPrefixes, (std::vector<fs::path>{prefix(), wine()}));
}

TEST_F(PrefixSwitchTest, SwitchKeepsTheFavouritesAndTheViewWhereTheNewPrefixHasNoSettings) {
    start();
    // ~/.wine holds no tab or timeout setting, so the category tab and timeout set here carry over
    // the switch, and the game tab stays on its start value.
    categoryTabs()->setCurrentIndex(fcEducation);
    main().connectionTests().setTimeOut(4500);
    choosePrefix(wine());
    EXPECT_EQ(categoryTabs()->currentIndex(), fcEducation);
    EXPECT_EQ(main().connectionTests().timeOut(), 4500);
    EXPECT_EQ(main().selectedGame(), gkWarCraft3);
    EXPECT_EQ(cell(0, 0), QStringLiteral("WineW3(默认)"));
}

TEST_F(PrefixSwitchTest, SwitchStopsRunningTestsAndTheirOutcomesNeverReachTheNewList) {
    // With the peer in Dropping mode, all three tests are still active when the switch happens, as
    // the ASSERT below checks.
    LoopbackPeer dropping("127.0.0.207", kGamePort, LoopbackPeer::Mode::Dropping);
    storeList(prefix(), gkWarCraft3,
              {{"A", "127.0.0.207"}, {"B", "127.0.0.207"}, {"C", "127.0.0.207"}});
    start();
    main().connectionTests().testAllGateways();
    ASSERT_EQ(main().connectionTests().activeTests(), 3);

    choosePrefix(wine());
    EXPECT_EQ(main().connectionTests().activeTests(), 0);
    EXPECT_EQ(testButton()->text(), QStringLiteral("测试"));
    // The wait gives any late outcome of the stopped tests time to arrive. None may land in the
    // note column or in the note of the new list's records.
    spin(300);
    ASSERT_EQ(shownRowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(cell(row, 3), QString()) << row;
        EXPECT_TRUE(main().currentList().record(row).Note.view().empty()) << row;
    }
}

// Lutris's database can take the search without end; the choice still opens, is still
// answered, and the game is named by its file.
TEST_F(PrefixSwitchTest, AHostileLutrisDatabaseNeitherHoldsUpTheChoiceNorTheWindow) {
    const HangGuard guard;
    const fs::path game = makeLutrisGameWithHostileDatabase();
    start();
    bool openedAtOnce = false;
    // Queued before the trigger, this zero-delay check only sees the dialog if the dialog opened
    // without waiting for the search to end.
    QTimer::singleShot(0, [&] { openedAtOnce = main().findChild<PrefixDialog*>() != nullptr; });
    choosePrefixWith([&](PrefixDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("PrefixList"));
        const QModelIndexList rows =
            list->model()->match(list->model()->index(0, PrefixDialog::PathColumn), Qt::DisplayRole,
                                 qtPath(game), -1, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.front().siblingAtColumn(PrefixDialog::OriginColumn).data().toString(),
                  QStringLiteral("Lutris：war"));
        list->setCurrentIndex(rows.front());
        dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    EXPECT_TRUE(openedAtOnce) << "the choice waited for the search";
    EXPECT_EQ(cell(0, 0), QStringLiteral("Lutris(默认)"));
}

// A signal while the choice is open and the search reads others' files ends the program. In a
// process of its own, as the signal stays caught.
TEST_F(PrefixSwitchTest, ASignalWhileThePrefixesAreSearchedEndsTheProgram) {
    // The threadsafe style re-runs the test binary for the child, so the death test starts from a
    // fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    makeLutrisGameWithHostileDatabase();
    // The child exits 0 only if the dialog appeared, SIGTERM was raised once, and the window then
    // closed within 10 s. Any other outcome exits 1.
    EXPECT_EXIT(
        {
            const HangGuard guard;
            catchTerminationSignals();
            start();
            closeOnTerminationSignals(&main());
            bool shown = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (!shown && main().findChild<PrefixDialog*>()) {
                    shown = true;
                    // The signal is raised as soon as the dialog exists, while the search may
                    // still be reading the endless view.
                    std::raise(SIGTERM);
                }
            });
            watch.start(0);
            switchPrefixItem()->trigger();
            QElapsedTimer clock;
            clock.start();
            while (main().isVisible() && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::exit(shown && !main().isVisible() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PrefixSwitchTest, CancellingChangesNothing) {
    start();
    const QString title = main().windowTitle();
    // Both prefixes' registry files are kept as bytes, so any write caused by cancelling would
    // show as a difference.
    const std::string userReg = readFileBytes(prefix() / "user.reg");
    const std::string wineReg = readFileBytes(wine() / "user.reg");
    choosePrefixWith([](PrefixDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    EXPECT_EQ(main().windowTitle(), title);
    EXPECT_EQ(main().registry().prefixDir(), prefix());
    EXPECT_EQ(cell(0, 0), QStringLiteral("Lordaeron(U.S. West)(默认)"));
    EXPECT_EQ(readFileBytes(prefix() / "user.reg"), userReg) << "no settings written";
    EXPECT_EQ(readFileBytes(wine() / "user.reg"), wineReg);
    // No configuration file means that no choice was remembered.
    EXPECT_FALSE(fs::exists(configFile()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrefixSwitchTest, TheChoiceIsRememberedForTheNextStart) {
    const fs::path other = makeOtherPrefix();
    start();
    // The fake folder picker answers with the other prefix, whose registry storeList wrote, so it
    // is taken without a question.
    folderDialogs.answers = {qtPath(other)};
    choosePrefixWith([](PrefixDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("OtherFolderButton"))->click();
    });
    EXPECT_EQ(cell(0, 0), QStringLiteral("Other(默认)"));
    // The choice is saved to the test's configuration file as soon as it is made.
    EXPECT_EQ(PrefixChoiceStore(configFile()).load(), other);
    // Ahead of ~/.wine, which holds user.reg here.
    EXPECT_EQ(chooseRegistryPrefix(std::nullopt, PrefixChoiceStore().load()), other);
}

// $WINEPREFIX outranks the remembered choice, so the user learns that the choice lasts only
// until a start with it.
TEST_F(PrefixSwitchTest, AChoiceOtherThanWineprefixIsToldToLastOnlyUntilARestart) {
    const fs::path other = makeOtherPrefix();
    // The notice is due only when WINEPREFIX names a prefix other than the one chosen. Choosing
    // the prefix already in use tells nothing, yet it is still stored as the choice.
    const struct {
        const char* name;
        std::optional<fs::path> winePrefix;
        fs::path chosen;
        bool told;
    } cases[] = {
        {"no WINEPREFIX", std::nullopt, other, false},
        {"WINEPREFIX is the prefix left", prefix(), other, true},
        {"WINEPREFIX is the choice", other, other, false},
        {"the prefix in use chosen again", prefix(), prefix(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.set("WINEPREFIX", c.winePrefix ? c.winePrefix->c_str() : nullptr);
        // The file is removed so that each case's stored choice is its own.
        fs::remove(configFile());
        start();
        messages.clear();
        folderDialogs.answers = {qtPath(c.chosen)};
        choosePrefixWith([](PrefixDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("OtherFolderButton"))->click();
        });
        EXPECT_EQ(main().registry().prefixDir(), c.chosen);
        EXPECT_EQ(cell(0, 0), c.chosen == other ? QStringLiteral("Other(默认)")
                                                : QStringLiteral("Lordaeron(U.S. West)(默认)"));
        EXPECT_EQ(PrefixChoiceStore(configFile()).load(), c.chosen);
        if (c.told) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].caption, QStringLiteral("选择Wine前缀"));
            EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("WINEPREFIX")));
            EXPECT_TRUE(messages.shown[0].text.contains(qtPath(*c.winePrefix)));
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
        // stop ends the window, so the next case can start a new one under its own WINEPREFIX.
        stop();
    }
}

} // namespace
} // namespace vellicor::test
