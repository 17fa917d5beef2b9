/*
 * Drives each game's 修复注册表 button through the real settings dialog, with FakeUserMessages
 * supplying the answer to the question. It then checks the boxes shown and what reaches user.reg
 * and system.reg. The repair folder comes from the window's stored GBK game file and appears as a
 * C: path through the prefix's drive_c link. The cases cover the full WarCraft III value set, each
 * game's root, a No answer, a missing or unusable game file, an unconfirmed typed path, and a
 * write refused while a wineserver holds the prefix.
 */
#include "GamesFixture.h"

#include "Environment.h"
#include "FakePrefix.h"
#include "FakeWineServer.h"
#include "FileBytes.h"
#include "TempDir.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <sys/stat.h>

namespace vellicor::test {
namespace {

// Upper-case SOFTWARE still finds the values that the repair writes under Software, because
// registry key names compare without regard to case.
const std::string kWar3Key = "SOFTWARE\\Blizzard Entertainment\\Warcraft III";

class RegistryRepairCommandTest : public GamesFixture {
protected:
    // Presses the game's 修复注册表 with the answer given to the question, and closes the
    // dialog with 取消.
    void repair(GameKind game, bool yes) {
        // The answer is queued before the click, because the question is asked inside it.
        messages.answer({yes});
        withSettings([game](SettingsDialog& dialog) {
            dialog.repairButtons[static_cast<std::size_t>(game)]->click();
        });
    }
    void setGameFile(GameKind game, const std::string& gbk) {
        // This is set on the window, not the dialog; the dialog picks it up when it shows.
        main().settings().gameFiles[static_cast<std::size_t>(game)] = gbk;
    }
    std::string userReg() const { return readFileBytes(prefix() / "user.reg"); }
    std::string systemReg() const { return readFileBytes(prefix() / "system.reg"); }
};

// The dialog is cancelled afterwards: the repair stays.
TEST_F(RegistryRepairCommandTest, WarCraftEntriesPointAtTheGameFolder) {
    const auto war3 = makeFile(driveC() / "Games" / "Warcraft III" / "war3.exe");
    start();
    setGameFile(gkWarCraft3, gbkOf(war3));
    repair(gkWarCraft3, true);

    // Two boxes appear, first the question and then the done message, which is the order the
    // indexes below rely on.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, FakeUserMessages::Shown::Ask);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("你确定要使用路径C:\\Games\\Warcraft III\\修复注册表吗？"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("修复注册表"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("注册表修复完毕!"));
    EXPECT_EQ(messages.shown[1].caption, QStringLiteral("修复注册表"));

    // The folder keeps its trailing backslash, so every derived value is d followed by a name.
    const std::string d = "C:\\Games\\Warcraft III\\";
    const struct {
        std::string key;
        const char* name;
        std::string data;
    } values[] = {
        {"", "InstallPath", d},
        {"", "Program", d + "Warcraft III.exe"},
        {"\\DelOpt0", "File0", "w3z"},
        {"\\DelOpt0", "File1", "w3v"},
        {"\\DelOpt0", "File2", "w3p"},
        {"\\DelOpt0", "Path0", d + "save"},
        {"\\DelOpt0", "Path1", d + "save"},
        {"\\DelOpt0", "Path2", d + "save"},
        {"\\DelOpt1", "File0", "w3g"},
        {"\\DelOpt1", "Path0", d + "replay"},
        {"\\DelOpt2", "File0", "log"},
        {"\\DelOpt2", "File1", "txt"},
        {"\\DelOpt2", "File2", "w3g"},
        {"\\DelOpt2", "File3", "j"},
        {"\\DelOpt2", "Path0", d + "Logs"},
        {"\\DelOpt2", "Path1", d + "Logs"},
        {"\\DelOpt2", "Path2", d + "Logs"},
        {"\\DelOpt2", "Path3", d + "Logs"},
        {"\\DelOpt3", "File0", "txt"},
        {"\\DelOpt3", "Path0", d + "Errors"},
    };
    // The values are checked while the window runs and again after stop(), to show that the
    // settings written at exit do not undo the repair.
    for (const bool written : {false, true}) {
        if (written)
            stop(); // the window's settings, written at exit, go beside them
        for (const auto& v : values)
            EXPECT_EQ(readString(RootKey::CurrentUser, kWar3Key + v.key, v.name), v.data)
                << v.key << " " << v.name << (written ? " after exit" : "");
    }
    // W3File shows that the exit write reached the same user.reg.
    EXPECT_TRUE(readString(RootKey::CurrentUser, "Software\\Vellicor", "W3File"));
}

TEST_F(RegistryRepairCommandTest, EachGameWritesUnderItsOwnRoot) {
    const struct {
        GameKind game;
        const char* file;
        RootKey root;
        RootKey other;
        const char* key;
        const char* program;
    } cases[] = {
        {gkDiablo2, "D2/Game.exe", RootKey::CurrentUser, RootKey::LocalMachine,
         "SOFTWARE\\Blizzard Entertainment\\Diablo II", "C:\\D2\\Diablo II.exe"},
        {gkStarCraft, "SC/sc.lnk", RootKey::LocalMachine, RootKey::CurrentUser,
         "SOFTWARE\\Blizzard Entertainment\\Starcraft", "C:\\SC\\Starcraft.exe"},
    };
    start();
    // Diablo II writes under CurrentUser and StarCraft under LocalMachine, and the other root must
    // stay without a Program value. Program is named after the game, not the chosen file:
    // D2/Game.exe gives C:\D2\Diablo II.exe, and a .lnk file is accepted too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        setGameFile(c.game, gbkOf(makeFile(driveC() / c.file)));
        repair(c.game, true);
        EXPECT_EQ(readString(c.root, c.key, "Program"), c.program);
        EXPECT_EQ(readString(c.other, c.key, "Program"), std::nullopt);
    }
}

TEST_F(RegistryRepairCommandTest, NoToTheQuestionWritesNothing) {
    start();
    setGameFile(gkWarCraft3, gbkOf(makeFile(driveC() / "Games" / "war3.exe")));
    // user.reg is compared byte for byte, so any write at all would show.
    const std::string before = userReg();
    repair(gkWarCraft3, false);
    EXPECT_EQ(userReg(), before);
    ASSERT_EQ(messages.shown.size(), 1u) << "nothing more after the question";
    EXPECT_EQ(messages.shown[0].kind, FakeUserMessages::Shown::Ask);
}

TEST_F(RegistryRepairCommandTest, WithoutAGameFileItAsksForOne) {
    start();
    std::filesystem::create_directories(driveC() / "Games");
    // An empty value, a folder and a file that does not exist each get the prompt for a game file,
    // with no question asked.
    for (const std::string& stored :
         {std::string(), gbkOf(driveC() / "Games"), gbkOf(driveC() / "gone.exe")}) {
        SCOPED_TRACE(stored);
        messages.clear();
        setGameFile(gkDiablo2, stored);
        repair(gkDiablo2, true);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("请先指定游戏文件!"));
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("修复注册表"));
    }
}

// Typed but not confirmed with 确定, a path is not the dialog's game file yet.
TEST_F(RegistryRepairCommandTest, TheTypedPathIsNotUsed) {
    start();
    setGameFile(gkWarCraft3, gbkOf(makeFile(driveC() / "Chosen" / "war3.exe")));
    makeFile(driveC() / "Typed" / "war3.exe");
    // No is answered so nothing is written; only the folder named in the question matters here.
    messages.answer({false});
    withSettings([&](SettingsDialog& dialog) {
        dialog.gameFileEdits[0]->setText(
            QString::fromStdString((driveC() / "Typed" / "war3.exe").string()));
        dialog.repairButtons[0]->click();
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要使用路径C:\\Chosen\\修复注册表吗？"));
}

// While Wine runs it would overwrite the files: all the values are refused, with the reason.
TEST_F(RegistryRepairCommandTest, ARefusedWriteWritesNothingAndSaysWhy) {
    start();
    setGameFile(gkWarCraft3, gbkOf(makeFile(driveC() / "Games" / "war3.exe")));
    TempDir tmp;
    Environment env;
    env.set("TMPDIR", tmp.path().c_str());
    writeFile(prefix() / "wineserver", "wine-fake");
    struct stat info {};
    ASSERT_EQ(::stat(prefix().c_str(), &info), 0);
    // Builds server-<device>-<inode> in hex from the prefix directory's stat; the fake server's
    // lock goes under TMPDIR/wine-fake with that name.
    char server[64];
    std::snprintf(server, sizeof server, "server-%llx-%llx",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    const std::string before = userReg();
    {
        // The fake server holds the lock only while the repair runs.
        FakeWineServer running(tmp / "wine-fake" / server / "lock");
        repair(gkWarCraft3, true);
    }
    std::filesystem::remove(prefix() / "wineserver");
    EXPECT_EQ(userReg(), before);
    const QStringList errors = messages.errors();
    ASSERT_EQ(errors.size(), 1);
    // Exactly one error appears, starting with the SRegSetDataFailed line and naming wineserver as
    // the reason, and the done message never appears.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("SRegSetDataFailed\n")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("wineserver"))) << errors[0].toStdString();
    for (const auto& shown : messages.shown)
        EXPECT_NE(shown.text, QStringLiteral("注册表修复完毕!"));
}

} // namespace
} // namespace vellicor::test
