#include "MainWindowFixture.h"
#include "RealWinePrefix.h"
#include "WineReg.h"

#include "data/BuiltInGateways.h"
#include "data/CurrentList.h"
#include "data/GameGatewayValues.h"
#include "data/GameTable.h"
#include "data/GatewayValue.h"
#include "data/ProgramSettingsTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace vellicor::test {
namespace {

const QString kOverwriteNotice =
    QStringLiteral("Wine 正在这个前缀里运行程序（可能是游戏）。游戏运行时所做的修改可能在游戏"
                   "退出时被游戏覆盖，请在游戏退出后检查列表。");
const std::string kWar3Key = "HKCU\\Software\\Blizzard Entertainment\\Warcraft III";
const std::string kSettingsRegKey = "HKCU\\" + std::string(kSettingsKey);

std::string upperHex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string war3ValueName() {
    return GameGatewayValues::of(gkWarCraft3).writeName;
}

// The window on a real Wine prefix of the test's own, its Wine server running from the start.
class WineServerWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (!copyRealWinePrefix(prefix()))
            GTEST_SKIP() << "wine is not installed";
        ::setenv("LC_ALL", "C.UTF-8", 1); // reg's messages in English
        ASSERT_TRUE(startWineServer(prefix()));
        ASSERT_TRUE(registry().heldByWineServer());
    }
    void TearDown() override {
        stop();
        endWineServer(prefix());
        MainWindowFixture::TearDown();
    }

    // What `wine reg query` shows of WarCraft III's list: its bytes in hex, or empty.
    std::string war3ListSeenByWine() const {
        const std::string line = regQuery(prefix(), kWar3Key, war3ValueName());
        const auto type = line.find("REG_BINARY");
        return type == std::string::npos ? std::string() : line.substr(line.rfind(' ') + 1);
    }
    // The window's list as its value's bytes.
    std::string shownListValue() {
        const CurrentList& list = main().currentList();
        return encodeGatewayValue(gkWarCraft3, list.defaultIndex(), list.records().data(),
                                  list.count());
    }
    int notices() const {
        return static_cast<int>(std::count_if(
            messages.shown.begin(), messages.shown.end(), [](const FakeUserMessages::Shown& box) {
                return box.kind == FakeUserMessages::Shown::Tell && box.text == kOverwriteNotice;
            }));
    }
    // Lets the window run until done holds, at most seconds long; whether it held.
    static bool runUntil(const std::function<bool()>& done, int seconds) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < seconds * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }
};

// The built-in list is shown and stored once, as at every first start; the window's looks
// through the server while it is idle write nothing; Wine's own change is seen within seconds
// (the server saves its files only about every half a minute); each edit is seen by Wine at once,
// and the notice that the game may overwrite it comes once.
TEST_F(WineServerWindowTest, FollowsWineAndEditsThroughItWithOneNotice) {
    start();
    ASSERT_EQ(main().currentList().count(), kBuiltInGatewayCount);
    CurrentGatewayTable builtIns{};
    installBuiltInGateways(gkWarCraft3, builtIns);
    EXPECT_EQ(main().currentList().record(0).Address.view(), builtIns[0].Address.view());
    EXPECT_EQ(war3ListSeenByWine(), upperHex(shownListValue()));
    const std::uint64_t writesAtStart = main().registry().writesThroughWineServer();
    runUntil([] { return false; }, 5); // two looks and more
    EXPECT_EQ(main().registry().writesThroughWineServer(), writesAtStart);
    EXPECT_EQ(notices(), 0) << "nothing was edited";

    CurrentGatewayTable wines = builtIns;
    wines[4].Name.assign("Wine");
    wines[4].TimeZone.assign("8");
    wines[4].Address.assign("wine.example");
    const std::string added = encodeGatewayValue(gkWarCraft3, 4, wines.data(), 5);
    ASSERT_TRUE(regAdd(
        prefix(), {kWar3Key, "/v", war3ValueName(), "/t", "REG_BINARY", "/d", upperHex(added)}));
    QElapsedTimer seen;
    seen.start();
    EXPECT_TRUE(runUntil([this] { return main().currentList().count() == 5; }, 10));
    EXPECT_EQ(cell(4, 2), QStringLiteral("wine.example"));
    EXPECT_EQ(main().currentList().defaultIndex(), 4);
    std::cout << "the window showed Wine's change after " << seen.elapsed() << " ms\n";

    selectRows({1});
    setDefaultItem()->trigger();
    EXPECT_EQ(main().currentList().defaultIndex(), 1);
    EXPECT_EQ(war3ListSeenByWine(), upperHex(shownListValue()));
    EXPECT_EQ(notices(), 1);

    selectRows({1});
    moveDownButton()->click();
    EXPECT_EQ(cell(2, 2), QString::fromStdString(builtIns[1].Address.str()));
    EXPECT_EQ(war3ListSeenByWine(), upperHex(shownListValue()));
    EXPECT_EQ(notices(), 1) << "once per run";
}

// Closing writes the settings through the server; the game file chosen is there at the next
// start, through the server, and in the files once it has saved them.
TEST_F(WineServerWindowTest, ClosingSavesTheSettingsThroughTheServer) {
    const std::string gameFile = "C:\\Games\\Warcraft III\\war3.exe";
    const std::string settingName(settingDefinition(gameFacts(gkWarCraft3).gameFileSetting).name);
    start();
    main().settings().gameFiles[gkWarCraft3] = gameFile;
    stop();
    EXPECT_EQ(regQuery(prefix(), kSettingsRegKey, settingName),
              settingName + "    REG_SZ    " + gameFile);
    start();
    EXPECT_EQ(main().settings().gameFiles[gkWarCraft3], gameFile);
    stop();
    endWineServer(prefix());
    Registry files = registry();
    ASSERT_TRUE(files.openKey(std::string(kSettingsKey), KeyOpening::ExistingOnly));
    EXPECT_EQ(files.readString(settingName), gameFile);
}

// The server ends after the window read the list and before the edit: the edit goes to the files
// the server saved, and keeps what Wine had (a value of its own).
TEST_F(WineServerWindowTest, TheServerEndingBetweenReadAndWriteLosesNothing) {
    ASSERT_TRUE(regAdd(prefix(), {kWar3Key, "/v", "Kept", "/t", "REG_SZ", "/d", "by Wine"}));
    start();
    ASSERT_EQ(main().currentList().count(), kBuiltInGatewayCount);
    endWineServer(prefix());
    ASSERT_FALSE(registry().heldByWineServer());
    selectRows({2});
    setDefaultItem()->trigger();
    EXPECT_EQ(main().currentList().defaultIndex(), 2);
    EXPECT_TRUE(messages.errors().isEmpty())
        << messages.errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notices(), 0) << "no Wine server ran when the edit was made";

    ASSERT_TRUE(startWineServer(prefix()));
    EXPECT_EQ(war3ListSeenByWine(), upperHex(shownListValue()));
    EXPECT_EQ(regQuery(prefix(), kWar3Key, "Kept"), "Kept    REG_SZ    by Wine");
}

} // namespace
} // namespace vellicor::test
