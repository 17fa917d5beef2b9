/*
 * Tests the commands that export the gateway list to a .reg file. Each test queues an answer for
 * the fake save dialog with chooseFile, triggers an export action, and compares the written bytes
 * with buildRegExportFile run on the window's current list. The fake dialog records every request,
 * so tests can check the suffix, the filter, the overwrite confirmation and the proposed name.
 * Other tests cover cancelling, a missing folder, and the cases where no dialog may open at all.
 */
#include "CurrentListFixture.h"
#include "FileBytes.h"

#include "data/RegExportFile.h"

#include <QAction>
#include <QTabBar>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vellicor::test {
namespace {

class RegExportCommandTest : public CurrentListFixture {
protected:
    // Answers the next save dialog with a file in the working folder.
    std::filesystem::path chooseFile(const std::string& name) {
        // Answers are used up in order, one per save dialog, so queue one before each export; the
        // returned path is where the bytes are read back from.
        const std::filesystem::path file = workDir() / name;
        fileDialogs.answers.push_back(QString::fromStdString(file.string()));
        return file;
    }
    // Reads the game, records, count and default from the window when called, so call it after
    // switching the tab; pass the selected rows in ascending order.
    std::string expectedFile(ExportScope scope, const std::vector<int>& selected = {}) {
        return buildRegExportFile(main().selectedGame(), scope, main().currentList().records(),
                                  main().currentList().count(), selected,
                                  main().currentList().defaultIndex());
    }
    // Walks subfolders too, so a file or folder created anywhere under the working folder makes
    // the result non-empty.
    std::vector<std::filesystem::path> filesInWorkDir() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(workDir()))
            files.push_back(entry.path());
        return files;
    }
};

TEST_F(RegExportCommandTest, AllGatewaysOfEachGameGoIntoTheChosenFile) {
    start();
    for (const int game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        // Uses the game value as the tab index, so the tab order must match the GameKind
        // numbering.
        gameTabs()->setCurrentIndex(game);
        const auto file = chooseFile("game" + std::to_string(game) + ".reg");
        exportAllItem()->trigger();
        const std::string written = readFileBytes(file);
        // Checks the header and its CRLF ending on their own, so a wrong line ending gives a clear
        // failure before the full comparison.
        EXPECT_EQ(written.substr(0, 10), "REGEDIT4\r\n") << game;
        EXPECT_EQ(written, expectedFile(ExportScope::All)) << game;
    }
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(fileDialogs.requests.size(), 3u);
    const SaveFileRequest& request = fileDialogs.requests[0];
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("reg"));
    EXPECT_EQ(request.filter, QStringLiteral("注册表文件(*.reg)|*.reg"));
    EXPECT_TRUE(request.confirmOverwrite);
}

TEST_F(RegExportCommandTest, SelectedGatewaysGoInRowOrder) {
    storeWar3List(6, 4);
    start();
    // Selects rows out of order; the expected file uses {2, 5}, which shows that rows are written
    // in row order rather than in the order they were selected.
    selectRows({5, 2});
    const auto file = chooseFile("selected.reg");
    exportSelectedSelectionItem()->trigger();
    EXPECT_EQ(readFileBytes(file), expectedFile(ExportScope::Selected, {2, 5}));
    EXPECT_NE(readFileBytes(file), expectedFile(ExportScope::All));
}

TEST_F(RegExportCommandTest, EachExportProposesThePreviousName) {
    storeWar3List(2);
    start();
    const auto first = chooseFile("first.reg");
    exportAllItem()->trigger();
    chooseFile("second.reg");
    exportAllSelectionItem()->trigger();
    ASSERT_EQ(fileDialogs.requests.size(), 2u);
    EXPECT_TRUE(fileDialogs.requests[0].proposedName.isEmpty());
    EXPECT_EQ(fileDialogs.requests[1].proposedName, QString::fromStdString(first.string()));
}

TEST_F(RegExportCommandTest, AnEarlierFileIsReplacedWhole) {
    storeWar3List(1);
    start();
    const auto file = chooseFile("list.reg");
    // The earlier file is 5000 bytes, longer than any export of one row, so equality proves the
    // file was truncated and not just overwritten at the start.
    std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
    exportAllItem()->trigger();
    EXPECT_EQ(readFileBytes(file), expectedFile(ExportScope::All));
}

TEST_F(RegExportCommandTest, CancellingWritesNothing) {
    storeWar3List(2);
    start();
    // An empty answer stands for the user cancelling the save dialog.
    fileDialogs.answers.push_back(std::nullopt);
    exportAllItem()->trigger();
    EXPECT_EQ(fileDialogs.requests.size(), 1u);
    EXPECT_TRUE(filesInWorkDir().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RegExportCommandTest, AMissingFolderIsReportedAndNothingIsWritten) {
    storeWar3List(2);
    start();
    // The subfolder does not exist, so the write must fail, and the error must name the file.
    const auto file = chooseFile("missing/list.reg");
    exportAllItem()->trigger();
    ASSERT_EQ(messages.errors().size(), 1);
    EXPECT_TRUE(messages.errors()[0].contains(QStringLiteral("list.reg")))
        << messages.errors()[0].toStdString();
    EXPECT_TRUE(filesInWorkDir().empty());
}

TEST_F(RegExportCommandTest, ExportNeedsRowsAndTheSelectedScopeASelection) {
    storeWar3List(0);
    start();
    // With an empty list, none of these routes may ask for a file.
    for (const char* route : {"N5", "Gateway2", "N4"})
        action(route)->trigger();
    // This tab has built-in rows but nothing selected, so only the selection-scoped exports are
    // tested here.
    gameTabs()->setCurrentIndex(gkDiablo2); // the built-in gateways
    gatewayList()->clearSelection();
    exportSelectedItem()->trigger();
    exportSelectedSelectionItem()->trigger();
    EXPECT_TRUE(fileDialogs.requests.empty());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace vellicor::test
