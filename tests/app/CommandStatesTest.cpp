/*
 * Checks which commands the main window enables for the list it shows, and how that list is
 * loaded. Each test stores a gateway value or a user.reg in the fixture's prefix, starts the
 * window, and inspects buttons, menu items, cells and column widths. The damaged-file tests also
 * check that nothing is written back: after adding and saving, the stored value or file keeps its
 * bytes. The fixture adds helpers that encode a WarCraft III list and write it under kWar3Key.
 */
#include "FakeWineServer.h"
#include "FileBytes.h"
#include "MainWindowFixture.h"

#include "app/DefaultMarkDelegate.h"
#include "app/PictureButton.h"
#include "data/GatewayValue.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor::test {
namespace {

// The WarCraft III key under the current user; the helpers write here and the stored-value checks
// read here.
const std::string kWar3Key = "Software\\Blizzard Entertainment\\Warcraft III";

class CommandStatesTest : public MainWindowFixture {
protected:
    // Stores a WarCraft III list of n gateways named G0.. with the given default.
    void storeWar3List(int n, std::uint8_t defaultIndex = 0) {
        // Zero-initialised, so rows past n stay empty; only the first n are encoded.
        CurrentGatewayTable table{};
        for (int i = 0; i < n; ++i) {
            auto& rec = table[static_cast<std::size_t>(i)];
            rec.Name.assign("G" + std::to_string(i));
            rec.TimeZone.assign("8");
            // Row i gets host i+1, so row 0 is 10.0.0.1.
            rec.Address.assign("10.0.0." + std::to_string(i + 1));
        }
        // defaultIndex is passed as given, even past n; DefaultBeyondTheRowsMarksNothing relies on
        // that.
        storeRawWar3Value(encodeGatewayValue(gkWarCraft3, defaultIndex, table.data(), n));
    }
    void storeRawWar3Value(const std::string& bytes) {
        Registry reg(prefix());
        // Create makes the key when the prefix has none yet.
        ASSERT_TRUE(reg.openKey(kWar3Key, KeyOpening::Create));
        reg.writeBinaryData("Battle.net Gateways", bytes);
    }
};

TEST_F(CommandStatesTest, EmptyListOffersOnlyAdding) {
    // With zero gateways the list loads empty: only adding is offered, and the menu is the
    // no-selection one.
    storeWar3List(0);
    start();
    EXPECT_EQ(main().currentList().count(), 0);
    EXPECT_FALSE(testButton()->isEnabled());
    EXPECT_FALSE(exportButton()->isEnabled());
    EXPECT_TRUE(addButton()->isEnabled());
    EXPECT_FALSE(modifyButton()->isEnabled());
    EXPECT_FALSE(deleteButton()->isEnabled());
    EXPECT_FALSE(copyButton()->isEnabled());
    EXPECT_EQ(main().shownGatewayMenu(), control<QMenu>("PopupMenu6"));
}

TEST_F(CommandStatesTest, ArrowsFollowASingleSelection) {
    storeWar3List(3);
    start();
    // Row 0 cannot move up but can move down, and a selection enables the row commands and the
    // selection menu.
    selectRows({0});
    EXPECT_FALSE(moveUpButton()->isEnabled());
    EXPECT_TRUE(moveDownButton()->isEnabled());
    EXPECT_EQ(main().shownGatewayMenu(), control<QMenu>("PopupMenu7"));
    EXPECT_TRUE(modifyButton()->isEnabled() && deleteButton()->isEnabled() &&
                copyButton()->isEnabled());
    EXPECT_TRUE(exportSelectedItem()->isEnabled() && testSelectedItem()->isEnabled());
    // Row 2, the last of three, can move up but not down.
    selectRows({2});
    EXPECT_TRUE(moveUpButton()->isEnabled());
    EXPECT_FALSE(moveDownButton()->isEnabled());
    // Two selected rows disable both arrows.
    selectRows({0, 1});
    EXPECT_FALSE(moveUpButton()->isEnabled());
    EXPECT_FALSE(moveDownButton()->isEnabled());
    // With no selection, the selection commands turn off and the no-selection menu returns.
    selectRows({});
    EXPECT_FALSE(exportSelectedItem()->isEnabled());
    EXPECT_EQ(main().shownGatewayMenu(), control<QMenu>("PopupMenu6"));
}

TEST_F(CommandStatesTest, AddingStopsAtNinetyNineRows) {
    // 98 rows still take one more, 99 do not; each pass restarts the window so the stored list is
    // read afresh.
    for (const auto& [rows, addable] : {std::pair{98, true}, std::pair{99, false}}) {
        storeWar3List(rows);
        start();
        EXPECT_EQ(main().currentList().count(), rows);
        EXPECT_EQ(addButton()->isEnabled(), addable) << rows;
        stop();
    }
}

TEST_F(CommandStatesTest, DefaultRowCarriesTheMarkDirectlyAfterItsName) {
    CurrentGatewayTable table{};
    // Row 0 is the default (index 0); its mark must follow the name with no space.
    table[0].Name.assign("Kalimdor(Asia)");
    table[0].Address.assign("asia.battle.net");
    table[1].Name.assign("Other");
    storeRawWar3Value(encodeGatewayValue(gkWarCraft3, 0, table.data(), 2));
    start();
    EXPECT_EQ(cell(0, 0), QStringLiteral("Kalimdor(Asia)(默认)"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Other"));
}

TEST_F(CommandStatesTest, DefaultBeyondTheRowsMarksNothing) {
    // Default index 7 with only three rows, so no row may carry the mark.
    storeWar3List(3, 7);
    start();
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(cell(row, 0).contains(QStringLiteral("(默认)")));
}

TEST_F(CommandStatesTest, GameSwitchRenamesTheGameCommands) {
    // No value is stored here; each game's list is expected to show four rows.
    start();
    const struct {
        int game;
        const char* run;
        const char* first;
        const char* second;
    } cases[] = {{gkDiablo2, "运行Diablo II", "WarCraft III", "StarCraft"},
                 {gkStarCraft, "运行StarCraft", "WarCraft III", "Diablo II"},
                 {gkWarCraft3, "运行WarCraft III", "Diablo II", "StarCraft"}};
    for (const auto& c : cases) {
        // Each switch renames the run command and the two copy targets to the other games, and
        // clears the selection.
        gameTabs()->setCurrentIndex(c.game);
        EXPECT_EQ(runGameItem()->text(), QString::fromUtf8(c.run));
        for (QAction* item : {copyToFirstGameItem(), copyToFirstGameSelectionItem()})
            EXPECT_EQ(item->text(), QString::fromUtf8(c.first)) << item->objectName().toStdString();
        for (QAction* item : {copyToSecondGameItem(), copyToSecondGameSelectionItem()})
            EXPECT_EQ(item->text(), QString::fromUtf8(c.second))
                << item->objectName().toStdString();
        EXPECT_EQ(main().currentList().count(), 4);
        EXPECT_TRUE(!gatewayList()->selectionModel()->hasSelection());
    }
}

TEST_F(CommandStatesTest, TestButtonIsAComboWhileIdle) {
    // Idle, the Test button is a combo whose menu is PopupMenu4.
    start();
    PictureButton* test = testButton();
    EXPECT_EQ(test->text(), QStringLiteral("测试"));
    EXPECT_EQ(test->kind(), PictureButtonKind::Combo);
    EXPECT_EQ(test->menu(), control<QMenu>("PopupMenu4"));
}

TEST_F(CommandStatesTest, FailedLoadIsReportedAndTheStoredListIsNeverReplaced) {
    // The explicit length keeps the embedded NULs; 19 bytes end right after "8" and its NUL,
    // leaving the last fields off. The second field, "x1", is not an integer.
    const std::string broken("1001\0x1\0"
                             "10.0.0.1\0"
                             "8\0A\0\0",
                             19);
    storeRawWar3Value(broken);
    start();
    // The load error names the bad field; the list stays unloaded and adding is refused.
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'x1' is not a valid integer value")});
    EXPECT_EQ(main().currentList().count(), 0);
    EXPECT_FALSE(main().currentList().isLoaded());
    EXPECT_FALSE(addButton()->isEnabled());

    // Adding to an unloaded list and saving must leave the stored bytes exactly as they were.
    main().editing().addGateway();
    {
        Registry reg(prefix());
        main().currentList().save(reg);
    }
    EXPECT_EQ(storedValue(RootKey::CurrentUser, kWar3Key, "Battle.net Gateways"), broken);

    // Another game's list still loads, so the failure stays with the broken list.
    gameTabs()->setCurrentIndex(gkDiablo2);
    EXPECT_TRUE(main().currentList().isLoaded());
    EXPECT_TRUE(addButton()->isEnabled());
}

TEST_F(CommandStatesTest, BrokenRegistryFileIsReportedAndLeftAsItWas) {
    // The last value ends in a line continuation with nothing after it.
    const std::string broken = "WINE REGISTRY Version 2\n"
                               ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
                               "#arch=win32\n\n"
                               "[Software\\\\Other] 1700000000\n"
                               "\"Cut\"=hex:01,02,\\\n";
    {
        std::ofstream out(prefix() / "user.reg", std::ios::binary);
        out << broken;
    }
    start();
    ASSERT_FALSE(messages.errors().isEmpty());
    // The first error begins with the registry read failure.
    EXPECT_TRUE(messages.errors().front().startsWith(QStringLiteral("SRegGetDataFailed")))
        << messages.errors().front().toStdString();
    EXPECT_FALSE(main().currentList().isLoaded());
    EXPECT_FALSE(addButton()->isEnabled());
    // The add is refused, and stopping must not rewrite the file.
    main().editing().addGateway();
    stop();
    EXPECT_EQ(readFileBytes(prefix() / "user.reg"), broken);
}

// The columns take at least their form widths and grow to what they show; the last fills the
// rest. A width the user drags is kept, and a name too long for it loses its middle, never the
// default mark.
TEST_F(CommandStatesTest, ColumnsFitTheirContentsAndADraggedWidthIsKept) {
    start();
    QTreeView* view = gatewayList();
    const QFontMetrics metrics(view->font());
    const QString whole = QStringLiteral("Lordaeron(U.S. West)(默认)");
    ASSERT_EQ(cell(0, 0), whole);
    // The floors are the form widths, 135, 36 and 120; column 0 must also be wider than the whole
    // name with its mark.
    EXPECT_GE(view->columnWidth(0), 135);
    EXPECT_GT(view->columnWidth(0), metrics.horizontalAdvance(whole));
    EXPECT_GE(view->columnWidth(1), 36);
    EXPECT_GE(view->columnWidth(2), 120);
    EXPECT_TRUE(view->header()->stretchLastSection());

    // A longer address arrives: its column grows with it.
    const QString longAddress = QStringLiteral("connect-forever.classic.blizzard.example.com");
    // setEntry changes model data; the resulting dataChanged makes ColumnWidths refit column 2.
    main().currentList().setEntry(1, "Long", "8", longAddress.toStdString());
    EXPECT_GT(view->columnWidth(2), metrics.horizontalAdvance(longAddress));

    auto* delegate = dynamic_cast<DefaultMarkDelegate*>(view->itemDelegateForColumn(0));
    ASSERT_NE(delegate, nullptr);
    // Builds the style option the view would give row's name cell, then asks the delegate what
    // text it would draw there.
    const auto shown = [&](int row) {
        const QModelIndex index = view->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        option.widget = view;
        return delegate->shownText(option, index);
    };
    EXPECT_EQ(shown(0), whole);

    // resizeSection raises sectionResized outside fit, so column 0 is recorded as dragged.
    view->header()->resizeSection(0, 135); // as a drag of the heading's edge does
    // This data change runs fit again, which must leave column 0 at 135.
    main().currentList().setEntry(2, "Another name", "8", "another.example.net");
    EXPECT_EQ(view->columnWidth(0), 135) << "the dragged width is kept";
    const QString narrow = shown(0);
    // The narrowed name keeps its start and the mark, losing the middle to an ellipsis.
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("…(默认)"))) << narrow.toStdString();
    EXPECT_TRUE(narrow.startsWith(QStringLiteral("Lord"))) << narrow.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(narrow), 135);
}

// A user.reg cut off inside the gateway value: neither the built-ins nor the part that was read
// may stand in for the user's list.
TEST_F(CommandStatesTest, ListCutOffInADamagedFileIsNotLoaded) {
    // Each hex byte in the value is two digits and a comma, three characters.
    const std::string valueStart = "\"Battle.net Gateways\"=hex:";
    const struct {
        const char* where;
        std::size_t keep; // characters of the value kept
    } cases[] = {{"inside a byte", valueStart.size() + 3 * 5 + 1},
                 {"after a comma", valueStart.size() + 3 * 5},
                 {"after a continued line", 0}};
    for (const auto& c : cases) {
        // A clean start and stop leaves a user.reg that holds the gateway value; each pass then
        // cuts it.
        start();
        stop();
        const std::string whole = readFileBytes(prefix() / "user.reg");
        const std::size_t value = whole.find(valueStart);
        ASSERT_NE(value, std::string::npos);
        // For keep 0, the cut falls after the first backslash-newline from the value: its offset
        // plus the two characters, measured from value.
        const std::size_t keep = c.keep > 0 ? c.keep : whole.find("\\\n", value) + 2 - value;
        const std::string cut = whole.substr(0, value + keep);
        {
            std::ofstream out(prefix() / "user.reg", std::ios::binary | std::ios::trunc);
            out << cut;
        }
        // Clears the first start's errors so only the cut file's load is checked.
        messages.clear();
        start();
        ASSERT_FALSE(messages.errors().isEmpty()) << c.where;
        const QString error = messages.errors().front();
        // The failure name comes first and the reason follows on the next line, carrying the
        // damaged-file wording.
        EXPECT_TRUE(error.startsWith(QStringLiteral("SRegGetDataFailed\n"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("已损坏"))) << error.toStdString();
        EXPECT_FALSE(main().currentList().isLoaded()) << c.where;
        // Neither the built-ins nor the part that was read are shown.
        EXPECT_EQ(shownRowCount(), 0) << c.where;
        // Every list command is off: buttons here, menu items below.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 addButton(), modifyButton(), deleteButton(), testButton(), exportButton(),
                 copyButton(), moveUpButton(), moveDownButton()})
            EXPECT_FALSE(control->isEnabled())
                << c.where << " " << control->objectName().toStdString();
        for (QAction* item : {addItem(), testAllListMenu(), exportAllListItem(),
                              exportSelectedItem(), testSelectedItem()})
            EXPECT_FALSE(item->isEnabled()) << c.where << " " << item->objectName().toStdString();
        // Adding and exporting are both refused; no file dialog is even requested.
        main().editing().addGateway();
        main().regFileExport().exportAllToRegFile();
        EXPECT_TRUE(fileDialogs.requests.empty()) << c.where;
        stop();
        // Stopping leaves the cut file byte for byte.
        EXPECT_EQ(readFileBytes(prefix() / "user.reg"), cut) << c.where;
        // Removed so the next pass's first start writes a fresh file.
        std::filesystem::remove(prefix() / "user.reg");
    }
}

// Built-ins that could not be stored (a Wine server runs for the prefix) are still the list the
// game offers without a value: they are shown, with the reason they were not stored, and
// nothing is written behind the server's back.
TEST_F(CommandStatesTest, BuiltInsThatCannotBeStoredAreStillShown) {
    // The process id makes the /tmp folder unique to this run.
    const std::string folder = "vellicor-test-" + std::to_string(::getpid());
    {
        // Writes the folder name into the prefix's wineserver file; the server lock is then placed
        // under that folder in /tmp.
        std::ofstream out(prefix() / "wineserver");
        out << folder << "\n";
    }
    struct stat info {};
    ASSERT_EQ(::stat(prefix().c_str(), &info), 0);
    // The server directory is named from the prefix's device and inode numbers, in hex.
    const std::string server = "server-" + QString::number(info.st_dev, 16).toStdString() + "-" +
                               QString::number(info.st_ino, 16).toStdString();
    const std::filesystem::path tmp = std::filesystem::path("/tmp") / folder;
    {
        // While the fake server holds the lock, storing the built-ins fails with a set-data error.
        // The four rows are still loaded, shown and usable.
        FakeWineServer running(tmp / server / "lock");
        start();
        ASSERT_FALSE(messages.errors().isEmpty());
        EXPECT_TRUE(messages.errors().front().startsWith(QStringLiteral("SRegSetDataFailed")));
        EXPECT_TRUE(main().currentList().isLoaded());
        EXPECT_EQ(shownRowCount(), 4);
        EXPECT_EQ(cell(0, 0), QStringLiteral("Lordaeron(U.S. West)(默认)"));
        EXPECT_TRUE(addButton()->isEnabled() && testButton()->isEnabled() &&
                    exportButton()->isEnabled());
        stop();
    }
    // Once the server is gone, user.reg either does not exist or holds no gateway value.
    EXPECT_FALSE(std::filesystem::exists(prefix() / "user.reg") &&
                 readFileBytes(prefix() / "user.reg").find("Battle.net Gateways") !=
                     std::string::npos);
    // Removes the fake server's folder tree from /tmp.
    std::filesystem::remove_all(tmp);
}
} // namespace
} // namespace vellicor::test
