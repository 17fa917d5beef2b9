/*
 * Tests the run game and change game file commands against the fixture's fake prefix. The fixture
 * supplies a drive C folder, a registry writer, queued dialog answers, and a starter that records
 * started files and prefixes and answers with startAnswer. An existing stored game file starts
 * directly. Otherwise the open dialog appears in the game's InstallPath folder, or in drive C when
 * there is none; the chosen file is stored as GBK and then started. Settings reach the registry at
 * stop().
 */
#include "GamesFixture.h"

#include "FakePrefix.h"
#include "data/GameTable.h"
#include "games/GameFileDialog.h"

#include <QAction>
#include <QTabBar>

namespace vellicor::test {
namespace {

// Converts a path to a QString, the form the open dialog requests and answers use.
QString qt(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

class GameLauncherTest : public GamesFixture {
protected:
    // The game's "InstallPath" names drive_c/Games/<folder>, which exists.
    std::filesystem::path installGame(GameKind game, const std::string& folder) {
        const GameFacts& where = gameFacts(game);
        writeString(where.installRoot, std::string(where.installKey), "InstallPath",
                    "C:\\Games\\" + folder + "\\");
        std::filesystem::create_directories(driveC() / "Games" / folder);
        return driveC() / "Games" / folder;
    }
    // The game tabs are in GameKind order, so the enum value is the tab index.
    void selectGame(GameKind game) { gameTabs()->setCurrentIndex(game); }
    // Returns a reference into the live settings, so tests can set a stored file or read the
    // stored value directly.
    std::string& gameFile(GameKind game) {
        return main().settings().gameFiles[static_cast<std::size_t>(game)];
    }
};

// Each game looks up its own install folder, StarCraft's under HKEY_LOCAL_MACHINE.
TEST_F(GameLauncherTest, RunWithoutAFileOpensTheDialogInTheInstallFolderAndStartsTheChoice) {
    const struct {
        GameKind game;
        RootKey root;
        const char* key;
        const char* folder;
    } cases[] = {
        {gkWarCraft3, RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Warcraft III",
         "Warcraft III"},
        {gkDiablo2, RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Diablo II",
         "Diablo II"},
        {gkStarCraft, RootKey::LocalMachine, "Software\\Blizzard Entertainment\\StarCraft", "SC"},
    };
    for (const auto& c : cases) {
        writeString(c.root, c.key, "InstallPath", std::string("C:\\Games\\") + c.folder + "\\");
        std::filesystem::create_directories(driveC() / "Games" / c.folder);
    }
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        selectGame(c.game);
        const auto chosen = makeFile(driveC() / "Games" / c.folder / "game.exe");
        // The request list, the answers and the started files are reset for each case, so each
        // case checks only its own dialog and start.
        fileDialogs.openRequests.clear();
        fileDialogs.openAnswers = {qt(chosen)};
        startedFiles.clear();
        runButton()->click();
        ASSERT_EQ(fileDialogs.openRequests.size(), 1u);
        const OpenFileRequest& request = fileDialogs.openRequests[0];
        // For each case, the InstallPath text "C:\Games\<folder>\" must come back as that folder's
        // host path; gkStarCraft's comes from LocalMachine.
        EXPECT_EQ(request.initialDirectory, qt(driveC() / "Games" / c.folder));
        EXPECT_EQ(request.filter, GameFileDialog::kFilter);
        EXPECT_TRUE(request.mustExist);
        EXPECT_EQ(startedFiles, std::vector{chosen});
        EXPECT_EQ(gameFile(c.game), gbkOf(chosen));
    }
}

TEST_F(GameLauncherTest, TheDialogOffersThreeFiltersAllSupportedFirst) {
    EXPECT_EQ(GameFileDialog::kFilter,
              QStringLiteral("所有支持格式(*.exe,*.com,*.bat,*.lnk)|*.exe;*.com;*.bat;*.lnk|"
                             "可执行文件(*.exe,*.com,*.bat)|*.exe;*.com;*.bat|"
                             "快捷方式(*.lnk)|*.lnk"));
}

// Without an install entry the first look is in the prefix's drive C, where the games are.
TEST_F(GameLauncherTest, WithoutAnInstallEntryTheDialogOpensInDriveC) {
    start();
    // No InstallPath is written for any game.
    runGameItem()->trigger();
    ASSERT_EQ(fileDialogs.openRequests.size(), 1u);
    EXPECT_EQ(fileDialogs.openRequests[0].initialDirectory, qt(driveC()));
}

TEST_F(GameLauncherTest, CancellingTheDialogStoresAndStartsNothing) {
    // No open answer is queued, and the test expects a cancelled dialog: nothing stored, started
    // or told.
    installGame(gkWarCraft3, "Warcraft III");
    start();
    runGameItem()->trigger();
    EXPECT_EQ(fileDialogs.openRequests.size(), 1u);
    EXPECT_TRUE(startedFiles.empty());
    EXPECT_EQ(gameFile(gkWarCraft3), "");
    EXPECT_TRUE(messages.shown.empty());
}

// An empty entry, a folder and a deleted file all count as no file; an existing file starts
// without a dialog.
TEST_F(GameLauncherTest, OnlyAnExistingFileStartsWithoutTheDialog) {
    const auto existing = makeFile(driveC() / "w3" / "war3.exe");
    // Every case answers the dialog with the existing file, so all four cases start it; only the
    // dialog count differs between them.
    const struct {
        const char* what;
        std::string stored;
        bool dialog;
    } cases[] = {
        {"empty", "", true},
        {"folder", gbkOf(driveC() / "w3"), true},
        {"deleted", gbkOf(driveC() / "w3" / "gone.exe"), true},
        {"existing", gbkOf(existing), false},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gameFile(gkWarCraft3) = c.stored;
        fileDialogs.openRequests.clear();
        fileDialogs.openAnswers = {qt(existing)};
        startedFiles.clear();
        runButton()->click();
        EXPECT_EQ(fileDialogs.openRequests.size(), c.dialog ? 1u : 0u);
        EXPECT_EQ(startedFiles, std::vector{existing});
    }
}

TEST_F(GameLauncherTest, RunOffersTheFileChosenLastAgain) {
    const auto first = makeFile(driveC() / "w3" / "war3.exe");
    start();
    fileDialogs.openAnswers = {qt(first)};
    runButton()->click();
    // The first file is deleted, so the second run opens the dialog again, and its request still
    // offers the deleted path. The change command at 739 does not offer a missing file.
    std::filesystem::remove(first);
    runButton()->click();
    ASSERT_EQ(fileDialogs.openRequests.size(), 2u);
    EXPECT_EQ(fileDialogs.openRequests[0].fileName, QString());
    EXPECT_EQ(fileDialogs.openRequests[1].fileName, qt(first));
}

TEST_F(GameLauncherTest, ChangingTheFileNeverStarts) {
    const auto folder = installGame(gkDiablo2, "Diablo II");
    const auto current = makeFile(driveC() / "d2" / "Diablo II.exe");
    const auto other = makeFile(folder / "Game.exe");
    start();
    selectGame(gkDiablo2);

    gameFile(gkDiablo2) = gbkOf(current);
    fileDialogs.openAnswers = {qt(other)};
    // Changing the file stores the new choice but starts nothing.
    changeGameFileItem()->trigger();
    ASSERT_EQ(fileDialogs.openRequests.size(), 1u);
    EXPECT_EQ(fileDialogs.openRequests[0].fileName, qt(current)) << "opens on the current file";
    EXPECT_EQ(gameFile(gkDiablo2), gbkOf(other));

    std::filesystem::remove(other);
    fileDialogs.openAnswers = {std::nullopt};
    changeGameFileItem()->trigger();
    ASSERT_EQ(fileDialogs.openRequests.size(), 2u);
    EXPECT_EQ(fileDialogs.openRequests[1].fileName, QString()) << "a missing file is not offered";
    EXPECT_EQ(fileDialogs.openRequests[1].initialDirectory, qt(folder));
    EXPECT_EQ(gameFile(gkDiablo2), gbkOf(other)) << "cancelled: nothing changes";
    EXPECT_TRUE(startedFiles.empty());
}

TEST_F(GameLauncherTest, AChosenFileIsWrittenAtExit) {
    const auto chosen = makeFile(driveC() / "sc" / "StarCraft.exe");
    start();
    selectGame(gkStarCraft);
    fileDialogs.openAnswers = {qt(chosen)};
    runButton()->click();
    // The choice is written to the registry only by stop().
    stop();
    EXPECT_EQ(readString(RootKey::CurrentUser, "Software\\Vellicor", "SCFile"), gbkOf(chosen));
}

TEST_F(GameLauncherTest, AFailedStartSaysWhy) {
    const auto chosen = makeFile(driveC() / "w3" / "war3.exe");
    start();
    gameFile(gkWarCraft3) = gbkOf(chosen);
    // A failed start shows the starter's own text under the 运行游戏 caption.
    startAnswer = {false, "没有找到Wine"};
    runButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("没有找到Wine"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("运行游戏"));
}

// A name cmd.exe would read as its own reaches the starter as it is, in the prefix edited.
TEST_F(GameLauncherTest, AFileNamedWithCmdsOwnCharactersIsStartedByItsName) {
    // The folder and file names use & ( ) ; % ^, characters that cmd.exe treats specially. The
    // starter must receive the path unchanged and prefix() as the prefix.
    const auto chosen = makeFile(driveC() / "Games & (1)" / "war3 & (1); 100% ^.exe");
    start();
    fileDialogs.openAnswers = {qt(chosen)};
    button(0)->click();
    EXPECT_EQ(startedFiles, std::vector{chosen});
    EXPECT_EQ(startedPrefixes, std::vector{prefix()});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GameLauncherTest, AnInstallPathThatIsNoTextStopsBeforeTheDialog) {
    {
        // The inner block ends reg before start() runs.
        Registry reg = registry();
        ASSERT_TRUE(
            reg.openKey("Software\\Blizzard Entertainment\\Warcraft III", KeyOpening::Create));
        // An integer InstallPath must stop the command with this exact error, before any dialog
        // opens.
        reg.writeInteger("InstallPath", 1);
    }
    start();
    runButton()->click();
    EXPECT_TRUE(fileDialogs.openRequests.empty());
    EXPECT_EQ(messages.errors(),
              QStringList{QStringLiteral("Invalid data type for 'InstallPath'")});
}

// Stored as GBK, such a name would come back with '?' in it and name another file.
TEST_F(GameLauncherTest, AFileGbkCannotNameIsRefused) {
    // The file name holds a character that GBK has no code for. Nothing is stored or started, and
    // the one message shown mentions GBK.
    const auto chosen = makeFile(driveC() / "w3" / "\xf0\x9f\x8e\xae.exe");
    start();
    fileDialogs.openAnswers = {qt(chosen)};
    runButton()->click();
    EXPECT_TRUE(startedFiles.empty());
    EXPECT_EQ(gameFile(gkWarCraft3), "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("GBK")))
        << messages.shown[0].text.toStdString();
}

} // namespace
} // namespace vellicor::test
