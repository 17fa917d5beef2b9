#include "FileBytes.h"
#include "MainWindowFixture.h"

#include "app/PictureButton.h"
#include "data/GatewayValue.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <fstream>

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
        ASSERT_TRUE(reg.openKey(kWar3Key));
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

} // namespace
} // namespace vellicor::test
