#include "FakeWineServer.h"
#include "FileBytes.h"
#include "MainWindowFixture.h"

#include "app/DefaultMarkDelegate.h"
#include "app/PictureButton.h"
#include "data/GatewayValue.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor::test {
namespace {

const std::string kWar3Key = "Software\\Blizzard Entertainment\\Warcraft III";

class CommandStatesTest : public MainWindowFixture {
protected:
    // Stores a WarCraft III list of n gateways named G0.. with the given default.
    void storeWar3List(int n, std::uint8_t defaultIndex = 0) {
        CurrentGatewayTable table{};
        for (int i = 0; i < n; ++i) {
            auto& rec = table[static_cast<std::size_t>(i)];
            rec.Name.assign("G" + std::to_string(i));
            rec.TimeZone.assign("8");
            rec.Address.assign("10.0.0." + std::to_string(i + 1));
        }
        storeRawWar3Value(encodeGatewayValue(gkWarCraft3, defaultIndex, table.data(), n));
    }
    void storeRawWar3Value(const std::string& bytes) {
        Registry reg(prefix());
        ASSERT_TRUE(reg.openKey(kWar3Key, KeyOpening::Create));
        reg.writeBinaryData("Battle.net Gateways", bytes);
    }
    bool enabled(int number) { return button(number)->isEnabled(); }
};

TEST_F(CommandStatesTest, EmptyListOffersOnlyAdding) {
    storeWar3List(0);
    start();
    EXPECT_EQ(main().currentList().count(), 0);
    EXPECT_FALSE(enabled(4));
    EXPECT_FALSE(enabled(5));
    EXPECT_TRUE(enabled(1));
    EXPECT_FALSE(enabled(2));
    EXPECT_FALSE(enabled(3));
    EXPECT_FALSE(enabled(6));
    EXPECT_EQ(main().shownGatewayMenu(), control<QMenu>("PopupMenu6"));
}

TEST_F(CommandStatesTest, ArrowsFollowASingleSelection) {
    storeWar3List(3);
    start();
    selectRows({0});
    EXPECT_FALSE(control<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_TRUE(control<QToolButton>("SpeedButton2")->isEnabled());
    EXPECT_EQ(main().shownGatewayMenu(), control<QMenu>("PopupMenu7"));
    EXPECT_TRUE(enabled(2) && enabled(3) && enabled(6));
    EXPECT_TRUE(action("N4")->isEnabled() && action("N6")->isEnabled());
    selectRows({2});
    EXPECT_TRUE(control<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("SpeedButton2")->isEnabled());
    selectRows({0, 1});
    EXPECT_FALSE(control<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_FALSE(control<QToolButton>("SpeedButton2")->isEnabled());
    selectRows({});
    EXPECT_FALSE(action("N4")->isEnabled());
    EXPECT_EQ(main().shownGatewayMenu(), control<QMenu>("PopupMenu6"));
}

TEST_F(CommandStatesTest, AddingStopsAtNinetyNineRows) {
    for (const auto& [rows, addable] : {std::pair{98, true}, std::pair{99, false}}) {
        storeWar3List(rows);
        start();
        EXPECT_EQ(main().currentList().count(), rows);
        EXPECT_EQ(enabled(1), addable) << rows;
        stop();
    }
}

TEST_F(CommandStatesTest, DefaultRowCarriesTheMarkDirectlyAfterItsName) {
    CurrentGatewayTable table{};
    table[0].Name.assign("Kalimdor(Asia)");
    table[0].Address.assign("asia.battle.net");
    table[1].Name.assign("Other");
    storeRawWar3Value(encodeGatewayValue(gkWarCraft3, 0, table.data(), 2));
    start();
    EXPECT_EQ(cell(0, 0), QStringLiteral("Kalimdor(Asia)(默认)"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Other"));
}

TEST_F(CommandStatesTest, DefaultBeyondTheRowsMarksNothing) {
    storeWar3List(3, 7);
    start();
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(cell(row, 0).contains(QStringLiteral("(默认)")));
}

TEST_F(CommandStatesTest, GameSwitchRenamesTheGameCommands) {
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
        control<QTabBar>("TabControl1")->setCurrentIndex(c.game);
        EXPECT_EQ(action("N2")->text(), QString::fromUtf8(c.run));
        for (const char* name : {"G1", "G11"})
            EXPECT_EQ(action(name)->text(), QString::fromUtf8(c.first)) << name;
        for (const char* name : {"G2", "G12"})
            EXPECT_EQ(action(name)->text(), QString::fromUtf8(c.second)) << name;
        EXPECT_EQ(main().currentList().count(), 4);
        EXPECT_TRUE(gatewayList()->selectedItems().isEmpty());
    }
}

TEST_F(CommandStatesTest, TestButtonIsAComboWhileIdle) {
    start();
    PictureButton* test = button(4);
    EXPECT_EQ(test->text(), QStringLiteral("测试"));
    EXPECT_EQ(test->kind(), PictureButtonKind::Combo);
    EXPECT_EQ(test->menu(), control<QMenu>("PopupMenu4"));
}

TEST_F(CommandStatesTest, FailedLoadIsReportedAndTheStoredListIsNeverReplaced) {
    const std::string broken("1001\0x1\0"
                             "10.0.0.1\0"
                             "8\0A\0\0",
                             19);
    storeRawWar3Value(broken);
    start();
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'x1' is not a valid integer value")});
    EXPECT_EQ(main().currentList().count(), 0);
    EXPECT_FALSE(main().currentList().isLoaded());
    EXPECT_FALSE(enabled(1));

    main().editing().addGateway();
    {
        Registry reg(prefix());
        main().currentList().save(reg);
    }
    EXPECT_EQ(storedValue(RootKey::CurrentUser, kWar3Key, "Battle.net Gateways"), broken);

    control<QTabBar>("TabControl1")->setCurrentIndex(gkDiablo2);
    EXPECT_TRUE(main().currentList().isLoaded());
    EXPECT_TRUE(enabled(1));
}

TEST_F(CommandStatesTest, BrokenRegistryFileIsReportedAndLeftAsItWas) {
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
    EXPECT_TRUE(messages.errors().front().startsWith(QStringLiteral("SRegGetDataFailed")))
        << messages.errors().front().toStdString();
    EXPECT_FALSE(main().currentList().isLoaded());
    EXPECT_FALSE(enabled(1));
    main().editing().addGateway();
    stop();
    EXPECT_EQ(readFileBytes(prefix() / "user.reg"), broken);
}

TEST_F(CommandStatesTest, NarrowNameColumnElidesTheNameButNeverTheDefaultMark) {
    start();
    QTreeWidget* view = gatewayList();
    ASSERT_EQ(view->columnWidth(0), 135);
    auto* delegate = dynamic_cast<DefaultMarkDelegate*>(view->itemDelegateForColumn(0));
    ASSERT_NE(delegate, nullptr);
    const auto shown = [&](int row) {
        const QModelIndex index = view->model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        option.widget = view;
        return delegate->shownText(option, index);
    };
    const QFontMetrics metrics(view->font());
    const QString whole = QStringLiteral("Lordaeron(U.S. West)(默认)");
    ASSERT_EQ(cell(0, 0), whole);
    ASSERT_GT(metrics.horizontalAdvance(whole), 135); // the column is too narrow for it

    const QString narrow = shown(0);
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("…(默认)"))) << narrow.toStdString();
    EXPECT_TRUE(narrow.startsWith(QStringLiteral("Lord"))) << narrow.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(narrow), 135);
    EXPECT_EQ(shown(1), cell(1, 0)); // rows without the mark are drawn as they are

    view->setColumnWidth(0, 400);
    EXPECT_EQ(shown(0), whole);
}

// A user.reg cut off inside the gateway value: neither the built-ins nor the part that was read
// may stand in for the user's list.
TEST_F(CommandStatesTest, ListCutOffInADamagedFileIsNotLoaded) {
    const std::string valueStart = "\"Battle.net Gateways\"=hex:";
    const struct {
        const char* where;
        std::size_t keep; // characters of the value kept
    } cases[] = {{"inside a byte", valueStart.size() + 3 * 5 + 1},
                 {"after a comma", valueStart.size() + 3 * 5},
                 {"after a continued line", 0}};
    for (const auto& c : cases) {
        start();
        stop();
        const std::string whole = readFileBytes(prefix() / "user.reg");
        const std::size_t value = whole.find(valueStart);
        ASSERT_NE(value, std::string::npos);
        const std::size_t keep = c.keep > 0 ? c.keep : whole.find("\\\n", value) + 2 - value;
        const std::string cut = whole.substr(0, value + keep);
        {
            std::ofstream out(prefix() / "user.reg", std::ios::binary | std::ios::trunc);
            out << cut;
        }
        messages.clear();
        start();
        ASSERT_FALSE(messages.errors().isEmpty()) << c.where;
        const QString error = messages.errors().front();
        EXPECT_TRUE(error.startsWith(QStringLiteral("SRegGetDataFailed\n"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("已损坏"))) << error.toStdString();
        EXPECT_FALSE(main().currentList().isLoaded()) << c.where;
        EXPECT_EQ(gatewayList()->topLevelItemCount(), 0) << c.where;
        for (int number : {1, 2, 3, 4, 5, 6})
            EXPECT_FALSE(enabled(number)) << c.where << " Button" << number;
        for (const char* name : {"SpeedButton1", "SpeedButton2"})
            EXPECT_FALSE(control<QToolButton>(name)->isEnabled()) << c.where << " " << name;
        for (const char* name : {"A1", "Gateway1", "Gateway2", "N4", "N6"})
            EXPECT_FALSE(action(name)->isEnabled()) << c.where << " " << name;
        main().editing().addGateway();
        main().regFileExport().exportAllToRegFile();
        EXPECT_TRUE(fileDialogs.requests.empty()) << c.where;
        stop();
        EXPECT_EQ(readFileBytes(prefix() / "user.reg"), cut) << c.where;
        std::filesystem::remove(prefix() / "user.reg");
    }
}

// Built-ins that could not be stored (a Wine server runs for the prefix) are not the game's
// list either.
TEST_F(CommandStatesTest, BuiltInsThatCannotBeStoredShowNoRows) {
    const std::string folder = "vellicor-test-" + std::to_string(::getpid());
    {
        std::ofstream out(prefix() / "wineserver");
        out << folder << "\n";
    }
    struct stat info {};
    ASSERT_EQ(::stat(prefix().c_str(), &info), 0);
    const std::string server = "server-" + QString::number(info.st_dev, 16).toStdString() + "-" +
                               QString::number(info.st_ino, 16).toStdString();
    const std::filesystem::path tmp = std::filesystem::path("/tmp") / folder;
    {
        FakeWineServer running(tmp / server / "lock");
        start();
        ASSERT_FALSE(messages.errors().isEmpty());
        EXPECT_TRUE(messages.errors().front().startsWith(QStringLiteral("SRegSetDataFailed")));
        EXPECT_FALSE(main().currentList().isLoaded());
        EXPECT_EQ(main().currentList().count(), 0);
        EXPECT_EQ(gatewayList()->topLevelItemCount(), 0);
        EXPECT_FALSE(enabled(1) || enabled(4) || enabled(5));
        EXPECT_FALSE(action("Gateway2")->isEnabled());
        main().regFileExport().exportAllToRegFile();
        EXPECT_TRUE(fileDialogs.requests.empty());
        stop();
    }
    std::filesystem::remove_all(tmp);
}
} // namespace
} // namespace vellicor::test
