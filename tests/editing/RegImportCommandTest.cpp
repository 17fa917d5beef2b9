/*
 * Tests the commands that import gateway lists from .reg and reg-add batch files. Each test writes
 * or copies a file, queues it for the fake open dialog, and triggers an import action.
 * whenPreviewShows polls for the modal preview dialog with a zero-interval timer and runs the
 * test's checks inside the dialog's own event loop, counting each preview it catches. The results
 * are then checked on screen, in the stored registry value and in the messages shown. Other tests
 * cover a file that cannot be read, a file that is not a registry file, ignored lines, and a
 * termination signal that arrives during a long read.
 */
#include "CurrentListFixture.h"
#include "HangGuard.h"

#include "app/CloseOnSignal.h"

#include "data/GatewayListStore.h"
#include "data/RegExportFile.h"
#include "editing/RegFileImportDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <csignal>
#include <cstdlib>
#include <fstream>

namespace vellicor::test {
namespace {

class RegImportCommandTest : public CurrentListFixture {
protected:
    // A .reg file in the working folder that sets the games' lists, answered to the next open
    // dialog.
    void chooseFile(const std::string& bytes) {
        // Always writes to the same file name, replacing any earlier bytes, and queues its path as
        // the answer to the next open dialog.
        const std::filesystem::path file = workDir() / "server.reg";
        std::ofstream(file, std::ios::binary) << bytes;
        fileDialogs.openAnswers.push_back(QString::fromStdString(file.string()));
    }
    // Builds import input with the export builder itself: all n rows, no selection, and the given
    // default.
    static std::string exportOf(GameKind game, const CurrentGatewayTable& table, int n,
                                std::uint8_t defaultIndex) {
        return buildRegExportFile(game, ExportScope::All, table, n, {}, defaultIndex);
    }
    // Runs act on the preview as soon as it shows; a preview still open afterwards is cancelled.
    // Looked for until then, as the file is read first while the window keeps answering.
    void whenPreviewShows(std::function<void(RegFileImportDialog&)> act) {
        // Drops the previous handler, so only the latest act runs when a preview appears.
        previewPoll.disconnect();
        QObject::connect(&previewPoll, &QTimer::timeout, [this, act] {
            auto* dialog = dynamic_cast<RegFileImportDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stops polling before act runs, because act can start nested event loops in which the
            // timer would otherwise fire again on the same dialog.
            previewPoll.stop();
            ++previewShows;
            act(*dialog);
            // Rejecting a preview that is still open lets the import command return, so the test
            // never waits on a modal dialog.
            if (dialog->isVisible())
                dialog->reject();
        });
        // A zero interval fires on every pass of whichever event loop is running, including the
        // loop inside the modal preview.
        previewPoll.start(0);
    }
    // The preview's rows of one game: name and result.
    static QStringList previewRows(const RegFileImportDialog& dialog, int branch) {
        QStringList rows;
        // Each game is a top-level row; its child rows hold the name in column 0 and the result in
        // column 3, joined with '|'. A game that has no branch gives an empty list.
        const QAbstractItemModel* model = dialog.previewList->model();
        const QModelIndex game = model->index(branch, 0);
        for (int i = 0; game.isValid() && i < model->rowCount(game); ++i)
            rows << model->index(i, 0, game).data().toString() + QLatin1Char('|') +
                        model->index(i, 3, game).data().toString();
        return rows;
    }
    int storedCount(GameKind game, std::uint8_t& defaultIndex) const {
        // Reads the stored list through a new Registry on the prefix, so the result reflects what
        // was written and not what the window holds; defaultIndex receives the stored default.
        Registry reg(prefix());
        CurrentGatewayTable table{};
        return readGatewayList(reg, game, table, defaultIndex, KeyOpening::Create).rowCount;
    }

    // One of the server files shaped like the published ones.
    void chooseServerFile(const std::string& name) {
        // VELLICOR_SERVER_REG_FILES names the folder of sample server files; the whole file is
        // read in binary so its line endings are kept.
        std::ifstream in(std::filesystem::path(VELLICOR_SERVER_REG_FILES) / name, std::ios::binary);
        chooseFile(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    int previewShows = 0;
    QTimer previewPoll;
};

// A batch file of nearly a million lines continued by ^ (3.9 MB, under the import limit), as a
// hostile guide may hand out: the window keeps answering while it is read, and a signal then
// ends the program. In a process of its own, as the signal stays caught.
TEST_F(RegImportCommandTest, ASignalWhileAHostileBatchFileIsReadEndsTheProgram) {
    // The threadsafe style re-runs the test in a new process, so the setup lines below run again
    // in the child and the caught signal stays in that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    storeWar3List(2);
    const std::filesystem::path file = workDir() / "continued.bat";
    {
        std::ofstream out(file, std::ios::binary);
        out << "reg add \"HKCU\\Software\\Battle.net\\Configuration\" /v "
               "\"Battle.net Gateways\" ^\r\n";
        // There are 975000 lines of " ^\r\n" at 4 bytes each, which makes 3,900,000 bytes of
        // continuation before the line that carries the value.
        for (int i = 0; i < 975000; ++i)
            out << " ^\r\n";
        out << "/t REG_MULTI_SZ /d 1001\\001\\0s\\08\\0S /f\r\n";
    }
    fileDialogs.openAnswers.push_back(QString::fromStdString(file.string()));
    // In the child, the signal is raised once the event loop first runs, that is, while the import
    // reads the file. The child exits with 0 only if the window was visible before and closed
    // within 10 seconds.
    EXPECT_EXIT(
        {
            const HangGuard guard;
            catchTerminationSignals();
            start();
            closeOnTerminationSignals(&main());
            const bool shownBefore = main().isVisible();
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            action("ImportRegFile1")->trigger();
            QElapsedTimer clock;
            clock.start();
            while (main().isVisible() && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::exit(shownBefore && !main().isVisible() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RegImportCommandTest, EveryImportEntryOpensARegFile) {
    storeWar3List(2);
    start();
    // All three entries share one label, and each one opens its own open dialog.
    for (const char* entry : {"ImportRegFile1", "ImportRegFile2", "ImportRegFile3"}) {
        ASSERT_NE(action(entry), nullptr) << entry;
        EXPECT_EQ(action(entry)->text(), QStringLiteral("导入注册表文件...")) << entry;
        action(entry)->trigger();
    }
    ASSERT_EQ(fileDialogs.openRequests.size(), 3u);
    // The filter is a sequence of label and pattern pairs separated by '|'.
    EXPECT_EQ(
        fileDialogs.openRequests[0].filter,
        QStringLiteral("服务器文件(*.reg *.bat *.cmd)|*.reg;*.bat;*.cmd|注册表文件(*.reg)|*.reg|"
                       "reg add 批处理文件(*.bat *.cmd)|*.bat;*.cmd"));
    EXPECT_EQ(previewShows, 0) << "cancelled: nothing shown";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RegImportCommandTest, ThePreviewShowsAddedSkippedAndLeftOutAndCancelWritesNothing) {
    // This leaves one free slot, so of the file's three rows one is added, one is skipped because
    // its address is already stored, and the last one goes over the limit.
    storeWar3List(kMaxCurrentGateways - 1); // addresses 10.0.0.1 ..
    CurrentGatewayTable file{};
    // The third numbered gateway, G2, whose address is already in the stored list.
    file[0] = numberedGateways(3)[2]; // 10.0.0.3, listed
    file[1].Name.assign("New1");
    file[1].Address.assign("n1.example");
    file[2].Name.assign("New2");
    file[2].Address.assign("n2.example");
    chooseFile(exportOf(gkWarCraft3, file, 3, 0));
    start();
    const std::string before = storedWar3Value();
    whenPreviewShows([](RegFileImportDialog& dialog) {
        EXPECT_EQ(
            previewRows(dialog, 0),
            (QStringList{QStringLiteral("New1|添加"), QStringLiteral("G2|跳过：地址已在列表中"),
                         QStringLiteral("New2|未添加：超出99个的上限")}));
        EXPECT_TRUE(dialog.gameBoxes[gkWarCraft3]->isChecked());
        // The file has no list for this game, so its box cannot be chosen.
        EXPECT_FALSE(dialog.gameBoxes[gkDiablo2]->isEnabled()) << "not in the file";
        EXPECT_TRUE(dialog.okButton->isEnabled());
        // Unchecking the only game leaves nothing to import, and OK must be disabled.
        dialog.gameBoxes[gkWarCraft3]->setChecked(false);
        EXPECT_FALSE(dialog.okButton->isEnabled()) << "no game chosen";
        dialog.cancelButton->click();
    });
    importRegFileItem()->trigger();
    EXPECT_EQ(previewShows, 1);
    // Cancelling the preview leaves both the stored value and the window's count unchanged.
    EXPECT_EQ(storedWar3Value(), before);
    EXPECT_EQ(main().currentList().count(), kMaxCurrentGateways - 1);
}

TEST_F(RegImportCommandTest, OkAppendsTheRowsAndWritesEachChosenGame) {
    storeWar3List(2, 1);
    // The 20.0.0.x addresses do not overlap the stored 10.0.0.x ones, so all three rows are
    // appended.
    const CurrentGatewayTable file = numberedGateways(3, "20.0.0.");
    std::string both = exportOf(gkWarCraft3, file, 3, 2);
    // Drops the 10-byte header line and the two bytes after it, so the second game's keys continue
    // the first export as one file.
    both += exportOf(gkStarCraft, file, 2, 0).substr(12); // without its "REGEDIT4" head
    chooseFile(both);
    start();
    whenPreviewShows([](RegFileImportDialog& dialog) {
        EXPECT_TRUE(dialog.gameBoxes[gkStarCraft]->isChecked());
        // Moves the default to the file's default gateway.
        dialog.fileDefaultBox->setChecked(true);
        EXPECT_EQ(previewRows(dialog, 0).size(), 3);
        dialog.okButton->click();
    });
    importRegFileListItem()->trigger();
    ASSERT_EQ(previewShows, 1);
    EXPECT_TRUE(messages.shown.empty());

    // The shown list grew, the default moved to the file's default, and the rows match.
    ASSERT_EQ(main().currentList().count(), 5);
    EXPECT_EQ(shownRowCount(), 5);
    EXPECT_EQ(cell(4, 2), QStringLiteral("20.0.0.3"));
    EXPECT_EQ(cell(4, 0), QStringLiteral("G2(默认)"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("G1"));
    expectStoredValueShowsTheList();

    // StarCraft had no list: its built-ins come first, then the file's two.
    std::uint8_t defaultIndex = 0;
    // Of the 6 rows, 4 are built-ins and 2 come from the file, so the file's default 0 becomes
    // index 4.
    EXPECT_EQ(storedCount(gkStarCraft, defaultIndex), 6);
    EXPECT_EQ(defaultIndex, 4) << "the file's default gateway";
}

TEST_F(RegImportCommandTest, AFileWhoseOnlyListCannotBeReadSaysWhichLine) {
    chooseFile(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III]\r\n"
        "\"Battle.net Gateways\"=hex(7):3x\r\n");
    start();
    const std::string before = storedWar3Value();
    importRegFileItem()->trigger();
    EXPECT_EQ(previewShows, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("第 4 行：无法读取")))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(storedWar3Value(), before);
}

TEST_F(RegImportCommandTest, AFileThatIsNoRegistryFileIsReported) {
    chooseFile("not a registry file\r\n");
    start();
    const std::string before = storedWar3Value();
    // A file with no registry header is reported by its file name, and no preview opens.
    importRegFileItem()->trigger();
    EXPECT_EQ(previewShows, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("server.reg")));
    EXPECT_EQ(storedWar3Value(), before);
}

TEST_F(RegImportCommandTest, ThePreviewListsEveryIgnoredLine) {
    storeWar3List(2);
    chooseServerFile("five-foreign-lines.reg");
    start();
    whenPreviewShows([](RegFileImportDialog& dialog) {
        // The notes are visible only when lines were ignored; each ignored key or value gets its
        // own line with its line number in the file.
        EXPECT_TRUE(dialog.notesLabel->isVisibleTo(&dialog));
        const QStringList notes = dialog.notesLabel->text().split(QLatin1Char('\n'));
        EXPECT_EQ(notes,
                  (QStringList{
                      QStringLiteral("忽略：第 11 行：值 \"Server List\""),
                      QStringLiteral(
                          "忽略：第 13 行：注册表项 "
                          "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]"),
                      QStringLiteral("忽略：第 14 行：值 \"ExampleUpdater\""),
                      QStringLiteral(
                          "忽略：第 16 行：注册表项 [HKEY_LOCAL_MACHINE\\SOFTWARE\\Battle.net]"),
                      QStringLiteral("忽略：第 17 行：值 \"InstallPath\"")}));
    });
    importRegFileItem()->trigger();
    EXPECT_EQ(previewShows, 1);
}

// Inside the gateway key, a line that cannot be read costs its own list only.
TEST_F(RegImportCommandTest, AnUnreadableListLineCostsThatListOnly) {
    storeWar3List(2);
    chooseServerFile("broken-gateway-line.reg");
    start();
    whenPreviewShows([](RegFileImportDialog& dialog) {
        // The list on the broken line is dropped, but a valid list for another game in the same
        // file stays available.
        EXPECT_FALSE(dialog.gameBoxes[gkDiablo2]->isEnabled());
        EXPECT_TRUE(dialog.gameBoxes[gkStarCraft]->isEnabled());
        EXPECT_EQ(
            dialog.notesLabel->text(),
            QStringLiteral("忽略：第 4 行：无法读取（十六进制数据无法识别），这一行的Gateway列表 "
                           "\"Diablo II Battle.net Gateways\" 未采用"));
    });
    importRegFileItem()->trigger();
    EXPECT_EQ(previewShows, 1);
}

TEST_F(RegImportCommandTest, AFileWithoutListsCountsTheIgnoredLinesPastTwenty) {
    // One key and 24 values make 25 ignored lines. The message holds its first line, 20 listed
    // lines and a final count of the remaining 25 − 20 = 5, which makes 22 lines.
    std::string file = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n";
    for (int i = 0; i < 24; ++i)
        file += "\"V" + std::to_string(i) + "\"=\"x\"\r\n";
    chooseFile(file);
    start();
    importRegFileItem()->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    const QStringList lines = messages.shown[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1],
              QStringLiteral("忽略：第 2 行：注册表项 [HKEY_CURRENT_USER\\Software\\Other]"));
    EXPECT_EQ(lines[21], QStringLiteral("……另有 5 行被忽略"));
}

} // namespace
} // namespace vellicor::test
