/*
 * Drives the prefix choice dialog with fake folder pickers and fake user messages, checking what
 * its list shows, which row starts chosen, and what each button leaves in result() and
 * chosenPrefix(). The fixture builds the dialog from a current path, fills it through
 * showPrefixes, then finds the list view and the three buttons by object name. Those object names
 * are therefore part of what these tests hold the dialog to. Paths that must exist on disk live in
 * a temporary folder made per test. Tests that press the other-folder button first queue answers
 * in the fake folder picker, and the fake messages record what would have been shown or asked.
 */
#include "app/PrefixDialog.h"

#include "FakeFolderDialogs.h"
#include "FakeUserMessages.h"

#include <QFile>
#include <QFont>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// Builds a found prefix field by field. arch defaults to win64, which the path tooltip shows as
// 64-bit; an empty arch is what the tests expect to show as unknown there.
FoundPrefix prefix(PrefixOrigin origin, const char* label, const char* detail, fs::path path,
                   std::uint64_t tags, const char* arch = "win64") {
    FoundPrefix p;
    p.origin = origin;
    p.label = label;
    p.detail = detail;
    p.path = std::move(path);
    p.tags = tags;
    p.arch = arch;
    return p;
}

class PrefixDialogTest : public ::testing::Test {
protected:
    // Every path the tests use is built under temp, so a test stops here if the temporary folder
    // could not be made.
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    fs::path tempPath(const char* name) const {
        // encodeName turns the Qt path into the local file-system encoding, so non-ASCII folder
        // names reach std::filesystem as the same bytes.
        return fs::path(QFile::encodeName(temp.path()).toStdString()) / name;
    }

    // Three rows in a fixed order: row 0 under wine, row 1 under wc3, and row 2 under store with
    // no arch. The tests below address rows by these indexes, and the folders exist only where a
    // test creates them.
    std::vector<FoundPrefix> somePrefixes() const {
        return {prefix(PrefixOrigin::WineDefault, "", "", tempPath("wine"), 0b001),
                prefix(PrefixOrigin::Lutris, "Warcraft III", "", tempPath("wc3"), 0b101),
                prefix(PrefixOrigin::ProgramStore, "", "", tempPath("store"), 0, "")};
    }

    std::unique_ptr<PrefixDialog> makeDialog(std::vector<FoundPrefix> prefixes,
                                             const fs::path& current) {
        // The current path given here is what the bold row and the first choice are matched
        // against; showPrefixes then fills the list.
        auto dialog = std::make_unique<PrefixDialog>(current, folders, messages);
        dialog->showPrefixes(std::move(prefixes));
        list = dialog->findChild<QTreeView*>(QStringLiteral("PrefixList"));
        ok = dialog->findChild<QPushButton*>(QStringLiteral("OKButton"));
        other = dialog->findChild<QPushButton*>(QStringLiteral("OtherFolderButton"));
        cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"));
        return dialog;
    }

    QTemporaryDir temp;
    test::FakeFolderDialogs folders;
    test::FakeUserMessages messages;
    QTreeView* list = nullptr;
    // A cell of the list as the view shows it.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const {
        return list->model()->index(row, column).data(role);
    }
    QPushButton* ok = nullptr;
    QPushButton* other = nullptr;
    QPushButton* cancel = nullptr;
};

// Eight prefixes, one per origin, plus a second row with the same path and app id but a detail,
// are checked column by column.
TEST_F(PrefixDialogTest, ShowsWhereEachPrefixComesFromItsGamesAndPath) {
    const std::vector<FoundPrefix> prefixes = {
        prefix(PrefixOrigin::WinePrefixVariable, "", "", "/p/env", 0),
        prefix(PrefixOrigin::WineDefault, "", "", "/home/a/.wine", 0b001),
        prefix(PrefixOrigin::Lutris, "Warcraft III", "", "/home/a/Games/wc3", 0b011),
        prefix(PrefixOrigin::Bottles, "战网", "", "/b/战网", 0b111),
        prefix(PrefixOrigin::PlayOnLinux, "StarCraft", "", "/pol/StarCraft", 0b100),
        prefix(PrefixOrigin::Steam, "2200", "", "/s/2200/pfx", 0),
        prefix(PrefixOrigin::Steam, "2200", "Quake III Arena", "/s/2200/pfx", 0),
        prefix(PrefixOrigin::ProgramStore, "", "", "/home/a/.local/share/vellicor", 0b010, ""),
    };
    // The games column maps tags bit by bit: 0b001, 0b010 and 0b100 each add one game name, joined
    // in bit order with the Chinese enumeration comma, and 0 shows the word for none. The origin
    // column joins the origin's name and the label with a full-width colon. When a detail is set
    // it replaces the label, and the label follows in parentheses.
    const char* expected[][3] = {
        {"环境变量WINEPREFIX", "无", "/p/env"},
        {"Wine默认前缀", "WarCraft III", "/home/a/.wine"},
        {"Lutris：Warcraft III", "WarCraft III、Diablo II", "/home/a/Games/wc3"},
        {"Bottles：战网", "WarCraft III、Diablo II、StarCraft", "/b/战网"},
        {"PlayOnLinux：StarCraft", "StarCraft", "/pol/StarCraft"},
        {"Steam：应用2200", "无", "/s/2200/pfx"},
        {"Steam：Quake III Arena（2200）", "无", "/s/2200/pfx"},
        {"本程序自己的存储", "Diablo II", "/home/a/.local/share/vellicor"},
    };
    auto dialog = makeDialog(prefixes, "/elsewhere");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择Wine前缀"));
    const QAbstractItemModel* model = list->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal), QStringLiteral("来源"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal), QStringLiteral("游戏"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal), QStringLiteral("路径"));
    ASSERT_EQ(model->rowCount(), static_cast<int>(std::size(expected)));
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(cell(row, column).toString(), QString::fromUtf8(expected[row][column]))
                << "row " << row << " column " << column;
    // The path tooltip states the architecture: row 1's win64 reads as 64-bit, and row 7's empty
    // arch as unknown.
    EXPECT_TRUE(cell(1, 2, Qt::ToolTipRole).toString().contains(QStringLiteral("64位")));
    EXPECT_TRUE(cell(7, 2, Qt::ToolTipRole).toString().contains(QStringLiteral("未知")));
}

TEST_F(PrefixDialogTest, CurrentPrefixIsBoldAndChosenAtFirst) {
    fs::create_directories(tempPath("wc3"));
    // The current path carries a trailing "." component, so row 1 is only found if the dialog
    // compares the paths in normal form rather than as plain strings.
    auto dialog = makeDialog(somePrefixes(), tempPath("wc3") / ".");
    EXPECT_TRUE(cell(1, 0, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(0, 0, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    // The dialog reports the row's own path, not the spelling it was given as current.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->chosenPrefix(), tempPath("wc3"));
}

TEST_F(PrefixDialogTest, OkNeedsAChosenRow) {
    auto dialog = makeDialog(somePrefixes(), "/not/listed");
    // With no row matching the current path, nothing is selected and OK stays disabled until a row
    // becomes current.
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    EXPECT_FALSE(ok->isEnabled());
    list->setCurrentIndex(list->model()->index(2, 0));
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->chosenPrefix(), tempPath("store"));
}

TEST_F(PrefixDialogTest, ActivatingARowChoosesIt) {
    auto dialog = makeDialog(somePrefixes(), "/not/listed");
    // Emitting activated directly stands in for a double click or Enter on a row, and it accepts
    // at once without OK.
    emit list->activated(list->model()->index(0, 0));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->chosenPrefix(), tempPath("wine"));
}

TEST_F(PrefixDialogTest, CancelChoosesNothing) {
    auto dialog = makeDialog(somePrefixes(), tempPath("wine"));
    cancel->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // chosenPrefix stays empty after cancel, even though row 0 was preselected as the current
    // prefix.
    EXPECT_FALSE(dialog->chosenPrefix());
}

TEST_F(PrefixDialogTest, OtherFolderStartsAtTheChosenRow) {
    auto dialog = makeDialog(somePrefixes(), tempPath("wc3"));
    // A single queued nullopt makes the fake folder picker behave as if the user cancelled it.
    folders.answers = {std::nullopt};
    other->click();
    ASSERT_EQ(folders.requests.size(), 1u);
    EXPECT_EQ(folders.requests[0].caption, QStringLiteral("选择Wine前缀文件夹"));
    // The picker starts at the selected row's path, here row 1 because it is the current prefix.
    EXPECT_EQ(folders.requests[0].startFolder, QFile::decodeName(tempPath("wc3").c_str()));
    EXPECT_NE(dialog->result(), QDialog::Accepted) << "cancelled: the dialog stays";
    EXPECT_FALSE(dialog->chosenPrefix());
    EXPECT_TRUE(messages.shown.empty());
}

// Either registry file alone is enough for a folder to be accepted without a question.
TEST_F(PrefixDialogTest, OtherFolderWithRegistryFilesIsTakenAtOnce) {
    const struct {
        const char* folder;
        const char* file;
    } cases[] = {{"with-user", "user.reg"}, {"with-system", "system.reg"}};
    for (const auto& c : cases) {
        const fs::path dir = tempPath(c.folder);
        fs::create_directories(dir);
        std::ofstream(dir / c.file) << "WINE REGISTRY Version 2\n";
        // Each case gets a fresh dialog, since the previous one has already been accepted.
        auto dialog = makeDialog(somePrefixes(), "/not/listed");
        folders.answers = {QFile::decodeName(dir.c_str())};
        other->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.file;
        EXPECT_EQ(dialog->chosenPrefix(), dir) << c.file;
        EXPECT_TRUE(messages.shown.empty()) << c.file;
    }
}

TEST_F(PrefixDialogTest, OtherFolderWithoutRegistryFilesIsConfirmed) {
    // A folder name with CJK characters and a space checks that the path survives decodeName and
    // appears whole in the question.
    const fs::path dir = tempPath("游戏 文件夹");
    fs::create_directories(dir);
    const QString folder = QFile::decodeName(dir.c_str());
    const struct {
        bool answer;
        bool accepted;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        // messages belongs to the fixture and outlives each case, so it is cleared and loaded with
        // this case's yes or no before each dialog.
        messages.clear();
        messages.answer({c.answer});
        folders.answers = {folder};
        auto dialog = makeDialog(somePrefixes(), "/not/listed");
        other->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, test::FakeUserMessages::Shown::Ask);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("选择Wine前缀"));
        EXPECT_TRUE(messages.shown[0].text.contains(folder));
        // Answering no leaves the dialog open with no choice; answering yes accepts the folder as
        // it is.
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.answer;
        EXPECT_EQ(dialog->chosenPrefix().has_value(), c.accepted) << c.answer;
        // Confirming does not turn the folder into a prefix: no user.reg is written in either
        // case.
        EXPECT_FALSE(fs::exists(dir / "user.reg")) << "choosing writes nothing";
    }
}

} // namespace
} // namespace vellicor
