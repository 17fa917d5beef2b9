/*
 * Exercises exporting and importing favourites list files through the main window's buttons and
 * menu items, driven by the fixture's fakes. fileDialogs hands out queued answers in order and
 * records every request. messages records what is told and every error. Each test stores a
 * favourites file, calls start(), triggers one command, then checks four things: the dialog
 * requests, the messages, the rows in the favourites pane, and the bytes of the saved favourites
 * file. Because the fixture is stateful, a test that restarts must call stop() before start().
 */
#include "FavouritesFixture.h"
#include "FileBytes.h"

#include "data/ListFile.h"
#include "favourites/FavouriteCommands.h"

#include <QAction>
#include <QTreeView>

#include <fstream>

namespace vellicor::test {
namespace {

class ListFileCommandsTest : public FavouritesFixture {
protected:
    // Builds an absolute path in the fixture's work folder as a QString, the form the fake dialogs
    // take as answers and show in messages.
    QString inWork(const char* name) const {
        return QString::fromStdString((workDir() / name).string());
    }
    // Opens with trunc so the file holds exactly these bytes; the damaged-file test depends on
    // that to replace a valid list with a cut one.
    void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // This is the model the main window holds, so tests can compare it with what
    // storedFavourites() reads back from disk.
    const Favourites& favourites() { return forms->mainWindow->favourites().favourites(); }
    // The count an import of a list file ends with, as toldTexts() gives it.
    static QString importedText(int added, int skipped) {
        return QStringLiteral(
                   "导入文件: 导入完成：添加 %1 个，跳过 %2 个（地址已在常用列表中，或超出上限）")
            .arg(added)
            .arg(skipped);
    }
};

// Uses the "description|pattern" form; the export request and the import request must both carry
// this same filter.
const QString kFilter = QStringLiteral("常用Gateway列表文件(*.gwlist)|*.gwlist");

// Three records across the columns: two numbered ones in the first, none in the second and one in
// the third.
TEST_F(ListFileCommandsTest, ExportedFileIsTheFavouritesFileAndImportsIntoAnEmptyProgram) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 2), {}, {favourite("edu", "", 0x2F)}));
    start();
    fileDialogs.answers = {inWork("mine.gwlist")};
    exportListButton()->click();

    ASSERT_EQ(fileDialogs.requests.size(), 1U);
    EXPECT_EQ(fileDialogs.requests[0].filter, kFilter);
    EXPECT_EQ(fileDialogs.requests[0].defaultSuffix, QStringLiteral("gwlist"));
    EXPECT_TRUE(fileDialogs.requests[0].confirmOverwrite);
    EXPECT_TRUE(fileDialogs.requests[0].proposedName.isEmpty());
    const std::string exported = readFileBytes(workDir() / "mine.gwlist");
    // Three 83-byte records make 249 bytes, and the file holds 3 more, giving 252 in all.
    EXPECT_EQ(exported.size(), 3 + 83 * 3U);
    EXPECT_EQ(exported, readFileBytes(favouritesFile()));

    // Another run with no favourites takes every record whole and saves at once.
    stop();
    // With the favourites file gone, the restarted program starts empty, so all three imported
    // records are new: 3 added and 0 skipped.
    std::filesystem::remove(favouritesFile());
    start();
    EXPECT_EQ(favouriteRowCount(), 0);
    fileDialogs.openAnswers = {inWork("mine.gwlist")};
    importListButton()->click();
    ASSERT_EQ(fileDialogs.openRequests.size(), 1U);
    EXPECT_EQ(fileDialogs.openRequests[0].filter, kFilter);
    EXPECT_EQ(fileDialogs.openRequests[0].defaultSuffix, QStringLiteral("gwlist"));
    // No stop() comes between the import and this read, so the import must already have written
    // the favourites file, and it matches the export byte for byte.
    EXPECT_EQ(readFileBytes(favouritesFile()), exported);
    EXPECT_EQ(favouriteColumn(2), (QStringList{QStringLiteral("cn0"), QStringLiteral("cn1")}));
    EXPECT_EQ(toldTexts(), QStringList{importedText(3, 0)});
}

TEST_F(ListFileCommandsTest, EachDialogProposesItsOwnPreviousFile) {
    start();
    // Export comes before import in each pair, so the first import can open the file the first
    // export wrote. Each second answer is a cancel, yet the dialog is still requested.
    fileDialogs.answers = {inWork("out.gwlist"), std::nullopt};
    fileDialogs.openAnswers = {inWork("out.gwlist"), std::nullopt};
    exportListItem()->trigger();
    importListItem()->trigger();
    exportListItem()->trigger();
    importListItem()->trigger();
    ASSERT_EQ(fileDialogs.requests.size(), 2U);
    ASSERT_EQ(fileDialogs.openRequests.size(), 2U);
    // The second request of each kind proposes the file its own kind chose last.
    EXPECT_EQ(fileDialogs.requests[1].proposedName, inWork("out.gwlist"));
    EXPECT_EQ(fileDialogs.openRequests[1].fileName, inWork("out.gwlist"));
}

TEST_F(ListFileCommandsTest, ExportThatCannotBeWrittenIsTold) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 1)));
    start();
    // The folder does not exist, so the write fails and exactly one message is expected, with the
    // path inside its text.
    fileDialogs.answers = {inWork("no such folder/out.gwlist")};
    exportListButton()->click();
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("写文件异常"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("写列表文件出错!")));
    EXPECT_TRUE(messages.shown[0].text.contains(inWork("no such folder/out.gwlist")));
}

TEST_F(ListFileCommandsTest, ImportingTheSameFileTwiceAddsNothingTheSecondTime) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 2)));
    start();
    // Against the stored cn0 and cn1, "cn1" is skipped as already present and the second "new" as
    // a duplicate within the file. "CN1" is added because case differs, giving 2 added and 2
    // skipped.
    writeListFile(workDir() / "in.gwlist", favouritesOf({favourite("cn1"), favourite("new"),
                                                         favourite("new"), favourite("CN1")}));
    fileDialogs.openAnswers = {inWork("in.gwlist"), inWork("in.gwlist")};
    importListButton()->click();
    // Duplicates go, letter case counts, the new records keep their description and type.
    EXPECT_EQ(favouriteColumn(2), (QStringList{QStringLiteral("cn0"), QStringLiteral("cn1"),
                                               QStringLiteral("new"), QStringLiteral("CN1")}));
    EXPECT_EQ(favouriteCell(2, 3), QStringLiteral("PvPGN+D2GS"));
    const std::string saved = readFileBytes(favouritesFile());
    // The same answer is queued twice. On the second import all 4 records are already present, so
    // 0 are added, 4 are skipped, and the saved bytes do not change.
    importListButton()->click();
    EXPECT_EQ(favouriteRowCount(), 4);
    EXPECT_EQ(readFileBytes(favouritesFile()), saved);
    EXPECT_EQ(toldTexts(), (QStringList{importedText(2, 2), importedText(0, 4)}));
}

TEST_F(ListFileCommandsTest, ImportPastFiftyStopsEverythingAndTellsOnce) {
    // The file's records are 5 in the first column and 2 in the second. With 48 already stored,
    // only 2 fit under 50, so 5 are skipped. The two "us" records never reach the second column,
    // which stays at 0.
    storeFavourites(favouritesOf(numberedFavourites("cn", 48)));
    start();
    writeListFile(workDir() / "in.gwlist",
                  favouritesOf(numberedFavourites("new", 5), numberedFavourites("us", 2)));
    fileDialogs.openAnswers = {inWork("in.gwlist")};
    importListItem()->trigger();

    // The limit warning comes first and the import count last.
    ASSERT_EQ(messages.shown.size(), 2U);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("常用列表最大数为50，超过部分已自动删除"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("导入文件"));
    EXPECT_EQ(toldTexts().back(), importedText(2, 5));
    EXPECT_EQ(favourites().count(fcDomestic), 50);
    EXPECT_EQ(favourites().count(fcForeign), 0);
    EXPECT_EQ(favouriteRowCount(), 50);
    EXPECT_EQ(storedFavourites(), favourites());
}

TEST_F(ListFileCommandsTest, DamagedListFileIsNamedAndItsWholeRecordsMerged) {
    start();
    writeListFile(workDir() / "in.gwlist", favouritesOf(numberedFavourites("cn", 3)));
    std::string bytes = readFileBytes(workDir() / "in.gwlist");
    // 177 bytes leaves two whole 83-byte records and part of the third. The whole two are merged,
    // 2 added and 0 skipped, after a first message that names the file.
    bytes.resize(1 + 83 * 2 + 10);
    writeBytes(workDir() / "in.gwlist", bytes);
    fileDialogs.openAnswers = {inWork("in.gwlist")};
    importListButton()->click();

    ASSERT_EQ(messages.shown.size(), 2U);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("导入文件"));
    EXPECT_TRUE(messages.shown[0].text.contains(inWork("in.gwlist")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(toldTexts().back(), importedText(2, 0));
    EXPECT_EQ(favouriteColumn(2), (QStringList{QStringLiteral("cn0"), QStringLiteral("cn1")}));
    EXPECT_EQ(storedFavourites(), favourites());
}

TEST_F(ListFileCommandsTest, UnreadableListFileIsAnErrorAndChangesNothing) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 1)));
    start();
    const std::string before = readFileBytes(favouritesFile());
    // The queued path does not exist. The test expects one error naming it, and leaves both the
    // stored bytes and the single row as they were.
    fileDialogs.openAnswers = {inWork("missing.gwlist")};
    importListButton()->click();
    const QStringList errors = messages.errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(inWork("missing.gwlist")));
    EXPECT_EQ(readFileBytes(favouritesFile()), before);
    EXPECT_EQ(favouriteRowCount(), 1);
}

TEST_F(ListFileCommandsTest, CancelledImportRebuildsThePaneOnly) {
    storeFavourites(favouritesOf(numberedFavourites("cn", 3)));
    start();
    const std::string before = readFileBytes(favouritesFile());
    selectFavourites({1});
    // No open answer is queued and the test expects a cancelled import. The open dialog is still
    // requested, the row-1 selection is cleared and the delete button is disabled. The rows and
    // the stored file stay unchanged.
    importListSelectionItem()->trigger();
    EXPECT_EQ(fileDialogs.openRequests.size(), 1U);
    EXPECT_TRUE(!favouriteList()->selectionModel()->hasSelection());
    EXPECT_FALSE(deleteFavouriteButton()->isEnabled());
    EXPECT_EQ(favouriteRowCount(), 3);
    EXPECT_EQ(readFileBytes(favouritesFile()), before);
}

} // namespace
} // namespace vellicor::test
