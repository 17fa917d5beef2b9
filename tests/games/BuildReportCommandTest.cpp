/*
 * Tests the settings dialog's build report button against a fake prefix. The fixture creates game
 * files of given sizes under drive C, the program starts, the button is clicked, and the single
 * shown message is read. The game folder comes from the stored game file when there is one,
 * otherwise from the InstallPath value in the registry. With neither, the program asks the user to
 * set one.
 */
#include "GamesFixture.h"

#include "FakePrefix.h"

#include <QPushButton>

namespace vellicor::test {
namespace {

// This key is under HKEY_CURRENT_USER in these tests; the second test writes InstallPath there,
// and the third checks that the key exists afterwards.
const std::string kWar3Key = "SOFTWARE\\Blizzard Entertainment\\Warcraft III";

class BuildReportCommandTest : public GamesFixture {
protected:
    // A CD release at 1.00 with the standard blizzard.ax and one loader.
    std::filesystem::path makeGameFolder() {
        const auto folder = driveC() / "Games" / "Warcraft III";
        makeFile(folder / "war3.exe", 713495);
        makeFile(folder / "blizzard.ax", 606208);
        makeFile(folder / "W3L_100H.exe");
        return folder;
    }
    void showReport() {
        // The click runs inside withSettings, the fixture call these tests use to open the
        // settings dialog.
        withSettings([](SettingsDialog& dialog) { dialog.buildReportButton->click(); });
    }
};

const QStringList kReportLines = {
    QStringLiteral("你的WarCraft III为正式光盘版(CloneCD)或Razor1911的破解版"),
    QStringLiteral("版本号为1.00"),
    QStringLiteral("如果你的是正式光盘版并有官方CDKEY，你可以上官方服务器"),
    QStringLiteral("你有能上PvPGN的Loader:W3L_100H.exe，如果你的是正式光盘版(CloneCD)，"
                   "用它可以上PvPGN建的服务器"),
};

// The report's own line breaks are lone CRs, which a message box would not break at.
TEST_F(BuildReportCommandTest, TheBoxShowsOneLinePerFinding) {
    const auto folder = makeGameFolder();
    start();
    // Stored settings hold the path as GBK bytes, so it is set through gbkOf.
    main().settings().gameFiles[gkWarCraft3] = gbkOf(folder / "war3.exe");
    showReport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("版本信息"));
    // The expected text contains no CR, and splitting it on '\n' must give exactly the four report
    // lines.
    EXPECT_FALSE(messages.shown[0].text.contains(QLatin1Char('\r')));
    EXPECT_EQ(messages.shown[0].text.split(QLatin1Char('\n')), kReportLines);
}

TEST_F(BuildReportCommandTest, WithoutAGameFileTheInstallPathFolderIsLookedAt) {
    makeGameFolder();
    // The value has no trailing backslash, yet the report still looks in that folder and gives the
    // same four lines.
    writeString(RootKey::CurrentUser, kWar3Key, "InstallPath", "C:\\Games\\Warcraft III");
    start();
    showReport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.split(QLatin1Char('\n')), kReportLines);
}

TEST_F(BuildReportCommandTest, WithNeitherItAsksForTheGameFile) {
    start();
    showReport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("请先指定游戏文件或修复注册表!"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法检测版本信息"));
    Registry reg = registry();
    // Even when nothing is found, the check leaves the game's key created in the registry.
    EXPECT_TRUE(reg.openKey(kWar3Key, KeyOpening::ExistingOnly)) << "the key is created";
}

} // namespace
} // namespace vellicor::test
