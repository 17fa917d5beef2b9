/*
 * Tests for the favourites pane: how each category's records are shown, how the selection enables
 * commands and picks the popup menu and its shortcuts, deleting with confirmation, a failed write,
 * and the dialog that edits the description and server type. They also cover the server
 * explanation window and the handling of a damaged favourites file at load. Server type codes used
 * here carry the type (0 未知, 1 PvPGN, 2 WarForge, 3 BnetD/BnetW, 4 FSGS) in the low nibble and
 * D2GS as 0x10.
 */
#include "FavouritesFixture.h"
#include "FileBytes.h"
#include "NoteDialogControls.h"

#include "data/ListFile.h"
#include "favourites/FavouriteCommands.h"
#include "favourites/ServerTypesDialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

#include <cstring>
#include <fstream>

namespace vellicor::test {
namespace {

class FavouritesPaneTest : public FavouritesFixture {
protected:
    // Five favourites in 国内, two in 国外, none in 教育网.
    void startWithFavourites() {
        // Domestic holds cn0..cn4 and foreign holds us0 and us1.
        storeFavourites(favouritesOf(numberedFavourites("cn", 5), numberedFavourites("us", 2)));
        start();
    }
    // Both checks exist because a mixed state, with some commands enabled and some not, fails each
    // of them.
    bool selectionCommandsEnabled() const {
        return addToCurrentButton()->isEnabled() && deleteFavouriteButton()->isEnabled() &&
               editNoteButton()->isEnabled();
    }
    bool selectionCommandsDisabled() const {
        return !addToCurrentButton()->isEnabled() && !deleteFavouriteButton()->isEnabled() &&
               !editNoteButton()->isEnabled();
    }
    // The object name of the menu the pane would pop up for the present selection.
    QString shownMenu() const { return main().shownFavouriteMenu()->objectName(); }
    MainWindow& main() const { return *forms->mainWindow; }
};

TEST_F(FavouritesPaneTest, RowsShowEveryColumnOfTheShownCategory) {
    // 0x13 is type 3 plus D2GS, shown as BnetD/BnetW+D2GS, and 0x04 is FSGS; only the shown
    // domestic category fills the view at first.
    storeFavourites(favouritesOf({favourite("a.example.net", "电信一区", 0x13)},
                                 {favourite("b.example.net", "", 0x04)}));
    start();
    ASSERT_EQ(favouriteRowCount(), 1);
    EXPECT_EQ(favouriteCell(0, 0), QStringLiteral("Fav a.example.net"));
    EXPECT_EQ(favouriteCell(0, 1), QStringLiteral("8"));
    EXPECT_EQ(favouriteCell(0, 2), QStringLiteral("a.example.net"));
    EXPECT_EQ(favouriteCell(0, 3), QStringLiteral("BnetD/BnetW+D2GS"));
    EXPECT_EQ(favouriteCell(0, 4), QStringLiteral("电信一区"));
    // Cut cells show whole as tips.
    EXPECT_EQ(favouriteList()->model()->index(0, 3).data(Qt::ToolTipRole).toString(),
              QStringLiteral("BnetD/BnetW+D2GS"));
    showCategory(fcForeign);
    ASSERT_EQ(favouriteRowCount(), 1);
    // The foreign record had an empty description, so its cell is empty.
    EXPECT_EQ(favouriteCell(0, 3), QStringLiteral("FSGS"));
    EXPECT_EQ(favouriteCell(0, 4), QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FavouritesPaneTest, SelectionDecidesTheCommandsAndTheMenu) {
    startWithFavourites();
    EXPECT_TRUE(selectionCommandsDisabled());
    EXPECT_EQ(shownMenu(), QStringLiteral("PopupMenu9"));
    // These three buttons stay enabled without a selection.
    for (int number : {14, 15, 16})
        EXPECT_TRUE(button(number)->isEnabled()) << number;

    selectFavourites({1, 3});
    EXPECT_TRUE(selectionCommandsEnabled());
    EXPECT_EQ(shownMenu(), QStringLiteral("PopupMenu10"));

    // Switching category clears the selection, which takes the menu back to the one for no
    // selection.
    showCategory(fcForeign);
    EXPECT_TRUE(!favouriteList()->selectionModel()->hasSelection());
    EXPECT_TRUE(selectionCommandsDisabled());
    EXPECT_EQ(shownMenu(), QStringLiteral("PopupMenu9"));

    showCategory(fcEducation);
    EXPECT_EQ(favouriteRowCount(), 0);
    EXPECT_TRUE(selectionCommandsDisabled());
}

TEST_F(FavouritesPaneTest, ShortcutsBelongToTheShownMenu) {
    startWithFavourites();
    // Names are sorted so that the comparison does not depend on the order the actions were added
    // in.
    const auto listActions = [this] {
        QStringList names;
        for (QAction* action : favouriteList()->actions())
            names << action->objectName();
        names.sort();
        return names;
    };
    // With no selection, only S2's shortcut is attached to the view.
    EXPECT_EQ(listActions(), QStringList{QStringLiteral("S2")});
    selectFavourites({0});
    // A selection swaps in PopupMenu10's actions, whose shortcuts are checked below.
    EXPECT_EQ(listActions(), (QStringList{QStringLiteral("M2"), QStringLiteral("N16"),
                                          QStringLiteral("R1"), QStringLiteral("S3")}));
    EXPECT_EQ(addToCurrentItem()->shortcut(), QKeySequence(QStringLiteral("F2")));
    EXPECT_EQ(deleteFavouriteItem()->shortcut(), QKeySequence(QStringLiteral("F4")));
    EXPECT_EQ(editNoteItem()->shortcut(), QKeySequence(QStringLiteral("F3")));
    EXPECT_EQ(serverTypesSelectionItem()->shortcut(), QKeySequence(QStringLiteral("F8")));
}

TEST_F(FavouritesPaneTest, DeletingRowsOneAndThreeKeepsTheOthersInOrderAndWritesOnce) {
    startWithFavourites();
    selectFavourites({1, 3});
    // The queued answer "yes" meets the confirmation question.
    messages.answer({true});
    deleteFavouriteButton()->click();

    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].kind, FakeUserMessages::Shown::Ask);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除所选择的常用Gateway吗?"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("删除Gateway"));
    const QStringList kept{QStringLiteral("cn0"), QStringLiteral("cn2"), QStringLiteral("cn4")};
    // cn1 and cn3 are gone, and the rest keep their order.
    EXPECT_EQ(favouriteColumn(2), kept);
    const Favourites stored = storedFavourites();
    EXPECT_EQ(stored, main().favourites().favourites());
    EXPECT_EQ(stored.count(fcDomestic), 3);
    // The foreign category is untouched by a delete in domestic.
    EXPECT_EQ(stored.count(fcForeign), 2);
    // The deleted rows take the selection with them.
    EXPECT_TRUE(selectionCommandsDisabled());
}

TEST_F(FavouritesPaneTest, AnsweringNoChangesNothingAndSetsTheStatesAgain) {
    startWithFavourites();
    const std::string before = readFileBytes(favouritesFile());
    selectFavourites({0});
    messages.answer({false});
    deleteFavouriteItem()->trigger();
    // All five rows stay, the file stays byte for byte, and the selection keeps the commands
    // enabled.
    EXPECT_EQ(favouriteRowCount(), 5);
    EXPECT_EQ(readFileBytes(favouritesFile()), before);
    EXPECT_TRUE(selectionCommandsEnabled());
}

TEST_F(FavouritesPaneTest, FailedWriteIsToldAndTheChangeStays) {
    start();
    // A folder where the file belongs: loading finds no file, writing cannot replace it.
    std::filesystem::create_directories(favouritesFile());
    // Records go straight into memory; showFavouriteCategory then refreshes the view from it.
    main().favourites().favourites().append(fcDomestic, favourite("a.example.net"));
    main().favourites().favourites().append(fcDomestic, favourite("b.example.net"));
    main().showFavouriteCategory();
    selectFavourites({0});
    messages.answer({true});
    deleteFavouriteButton()->click();

    // The first message is the confirmation question and the second reports the failed write.
    ASSERT_EQ(messages.shown.size(), 2U);
    EXPECT_EQ(messages.shown[1].caption, QStringLiteral("写文件异常"));
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("写列表文件出错!\n")))
        << messages.shown[1].text.toStdString();
    EXPECT_TRUE(messages.shown[1].text.contains(QString::fromStdString(favouritesFile().string())));
    // The deletion stays in memory and on screen, though the file could not be written.
    EXPECT_EQ(main().favourites().favourites().count(fcDomestic), 1);
    EXPECT_EQ(favouriteColumn(2), QStringList{QStringLiteral("b.example.net")});
}

TEST_F(FavouritesPaneTest, NoteEditFillsFromTheFirstSelectedAndGivesAllTheSame) {
    storeFavourites(favouritesOf({favourite("a", "第一", 0x00), favourite("b", "第二", 0x12),
                                  favourite("c", "第三", 0x03), favourite("d", "第四", 0x01)}));
    start();
    // Rows b, c and d are selected, so the dialog is filled from b (第二, 0x12).
    selectFavourites({1, 2, 3});
    whenNoteDialogShows([](FavouriteNoteDialog& dialog) {
        EXPECT_EQ(controlsOf(dialog).noteEdit->text(), QStringLiteral("第二"));
        // 0x12 checks type 2 (WarForge) and, with its 0x10 bit, D2GS.
        EXPECT_TRUE(controlsOf(dialog).serverTypeItems[2]->isChecked());
        EXPECT_TRUE(controlsOf(dialog).d2gsCheckBox->isChecked());
        // Item 4 is FSGS; together with D2GS unchecked, the code becomes 0x04.
        controlsOf(dialog).serverTypeItems[4]->click();
        controlsOf(dialog).d2gsCheckBox->click(); // unchecked clears the high nibble
        controlsOf(dialog).noteEdit->setText(QStringLiteral("教育网快速"));
        controlsOf(dialog).okButton->click();
    });
    editNoteButton()->click();

    EXPECT_EQ(noteDialogShows, 1);
    EXPECT_EQ(favouriteColumn(4),
              (QStringList{QStringLiteral("第一"), QStringLiteral("教育网快速"),
                           QStringLiteral("教育网快速"), QStringLiteral("教育网快速")}));
    EXPECT_EQ(favouriteColumn(3), (QStringList{QStringLiteral("未知"), QStringLiteral("FSGS"),
                                               QStringLiteral("FSGS"), QStringLiteral("FSGS")}));
    const Favourites stored = storedFavourites();
    EXPECT_EQ(stored, main().favourites().favourites());
    // Row 0 was not selected and keeps 0x00.
    EXPECT_EQ(stored.record(fcDomestic, 0).ServerType, 0x00);
    for (int row : {1, 2, 3})
        EXPECT_EQ(stored.record(fcDomestic, row).ServerType, 0x04) << row;
    // The rest of each record is as it was, bytes behind the texts included.
    GatewayRecord expected = favourite("c", "教育网快速", 0x04);
    EXPECT_EQ(std::memcmp(&stored.record(fcDomestic, 2), &expected, sizeof expected), 0);
}

TEST_F(FavouritesPaneTest, CancelledNoteEditChangesNothing) {
    startWithFavourites();
    const std::string before = readFileBytes(favouritesFile());
    selectFavourites({0});
    whenNoteDialogShows([](FavouriteNoteDialog& dialog) {
        controlsOf(dialog).noteEdit->setText(QStringLiteral("不要"));
        // Changes made inside the dialog are discarded by Cancel.
        controlsOf(dialog).serverTypeItems[1]->click();
        controlsOf(dialog).cancelButton->click();
    });
    editNoteItem()->trigger();
    EXPECT_EQ(noteDialogShows, 1);
    EXPECT_EQ(favouriteCell(0, 4), QStringLiteral("说明"));
    EXPECT_EQ(readFileBytes(favouritesFile()), before);
}

TEST_F(FavouritesPaneTest, UnknownServerTypeChecksNothingAndIsKeptUntilChanged) {
    storeFavourites(favouritesOf({favourite("a", "x", 0x2F), favourite("b", "y", 0x1F)}));
    start();
    // The low nibble F is none of the five types, so the raw code is shown.
    EXPECT_EQ(favouriteCell(0, 3), QStringLiteral("未知(0x2F)"));

    selectFavourites({0, 1});
    whenNoteDialogShows([](FavouriteNoteDialog& dialog) {
        // No type is checked, and D2GS is unchecked because the dialog is filled from 0x2F, which
        // lacks the 0x10 bit.
        EXPECT_EQ(controlsOf(dialog).serverTypeButtons->checkedId(), -1);
        EXPECT_FALSE(controlsOf(dialog).d2gsCheckBox->isChecked());
        controlsOf(dialog).noteEdit->setText(QStringLiteral("新说明"));
        controlsOf(dialog).okButton->click();
    });
    editNoteButton()->click();
    // OK without touching the type keeps each record's own code: 0x2F and 0x1F.
    EXPECT_EQ(main().favourites().favourites().record(fcDomestic, 0).ServerType, 0x2F);
    EXPECT_EQ(main().favourites().favourites().record(fcDomestic, 1).ServerType, 0x1F);
    EXPECT_EQ(favouriteColumn(4),
              (QStringList{QStringLiteral("新说明"), QStringLiteral("新说明")}));

    // Ticking D2GS alone is a choice: no type checked is 未知.
    selectFavourites({0});
    // Only D2GS is ticked, so the code becomes 0x10 with type 0.
    whenNoteDialogShows([](FavouriteNoteDialog& dialog) {
        controlsOf(dialog).d2gsCheckBox->click();
        controlsOf(dialog).okButton->click();
    });
    editNoteButton()->click();
    EXPECT_EQ(storedFavourites().record(fcDomestic, 0).ServerType, 0x10);
    EXPECT_EQ(favouriteCell(0, 3), QStringLiteral("未知+D2GS"));
}

TEST_F(FavouritesPaneTest, NoteThatGbkCannotHoldIsRefusedNeverStoredAsQuestionMarks) {
    startWithFavourites();
    const std::string before = readFileBytes(favouritesFile());
    selectFavourites({0});
    whenNoteDialogShows([this](FavouriteNoteDialog& dialog) {
        controlsOf(dialog).noteEdit->setText(QStringLiteral("快速😀"));
        // 😀 has no GBK form, so OK refuses the description, shows a message and leaves the dialog
        // open; the fixture then cancels it.
        controlsOf(dialog).okButton->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.shown.size(), 1U);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("修改说明和服务器类型"));
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("GBK")));
    });
    editNoteButton()->click();
    EXPECT_EQ(noteDialogShows, 1);
    // Nothing is stored, so the old description and the file bytes remain.
    EXPECT_EQ(favouriteCell(0, 4), QStringLiteral("说明"));
    EXPECT_EQ(readFileBytes(favouritesFile()), before);
}

TEST_F(FavouritesPaneTest, NoteBoxHoldsThirtyGbkBytes) {
    start();
    QLineEdit* edit = controlsOf(noteDialog()).noteEdit;
    // Typed one character at a time, as the user would.
    const auto type = [edit](QChar character, int times) {
        edit->clear();
        for (int i = 0; i < times; ++i)
            edit->insert(QString(character));
    };
    // 20 characters of 2 bytes each would make 40 bytes; 15 fit in 30.
    type(QChar(0x4E2D), 20); // 中, two bytes each
    EXPECT_EQ(edit->text(), QString(15, QChar(0x4E2D)));
    // 31 one-byte characters are cut back to 30.
    type(QLatin1Char('a'), 31);
    EXPECT_EQ(edit->text(), QString(30, QLatin1Char('a')));
}

TEST_F(FavouritesPaneTest, NoteDialogHasTheFormsControls) {
    start();
    FavouriteNoteDialog& dialog = noteDialog();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("IntrDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改说明和服务器类型"));
    QStringList items;
    for (QRadioButton* item : controlsOf(dialog).serverTypeItems)
        items << item->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("未知"), QStringLiteral("PvPGN"),
                                  QStringLiteral("WarForge"), QStringLiteral("BnetD/BnetW"),
                                  QStringLiteral("FSGS")}));
    // Each radio button's id in the group equals its server type code, 0..4.
    for (int code = 0; code < kServerTypeCount; ++code)
        EXPECT_EQ(
            controlsOf(dialog).serverTypeButtons->id(controlsOf(dialog).serverTypeItems[code]),
            code);
    // The D2GS box sits inside the server type group.
    EXPECT_EQ(controlsOf(dialog).d2gsCheckBox->parentWidget(),
              static_cast<QWidget*>(controlsOf(dialog).serverTypeGroup));
    EXPECT_EQ(controlsOf(dialog).d2gsCheckBox->objectName(), QStringLiteral("CheckBox1"));
    EXPECT_EQ(controlsOf(dialog).okButton->text(), QStringLiteral("确定"));
    EXPECT_TRUE(controlsOf(dialog).okButton->isDefault());
    EXPECT_EQ(controlsOf(dialog).cancelButton->text(), QStringLiteral("取消"));
    EXPECT_EQ(controlsOf(dialog).serverTypesButton->text(), QStringLiteral("说明"));
}

TEST_F(FavouritesPaneTest, ServerTypeWindowShowsTheInstalledExplanation) {
    start();
    // Start installs the explanation file when none is there.
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir() / "ServerIntro"));
    ServerTypesDialog& dialog = forms->serverTypesDialog();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ServerIntro"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("服务器说明"));
    EXPECT_TRUE(dialog.textBox->isReadOnly());
    EXPECT_TRUE(dialog.textBox->toPlainText().contains(QStringLiteral("PvPGN")));
    // Line breaks reach the box as '\n' only.
    EXPECT_FALSE(dialog.textBox->toPlainText().contains(QLatin1Char('\r')));

    int shows = 0;
    // The zero-delay timer fires from the event loop the shown dialog runs; it counts the dialog
    // as visible and clicks OK so that trigger returns.
    QTimer::singleShot(0, &dialog, [&] {
        shows += dialog.isVisible() ? 1 : 0;
        dialog.okButton->click();
    });
    serverTypesItem()->trigger();
    EXPECT_EQ(shows, 1);
}

TEST_F(FavouritesPaneTest, TheUsersOwnExplanationIsKeptAndShown) {
    std::filesystem::create_directories(dataDir());
    {
        // The user's own file is written before start, so it must be kept rather than replaced.
        std::ofstream out(dataDir() / "ServerIntro", std::ios::binary);
        // The lines end in CR LF, a lone CR and LF in turn.
        out << "\xb7\xfe\xce\xf1\xc6\xf7\r\nsecond\rthird\n";
    }
    start();
    // Each of the three kinds of break becomes a single newline, and the final break is not kept.
    EXPECT_EQ(forms->serverTypesDialog().textBox->toPlainText(),
              QStringLiteral("服务器\nsecond\nthird"));
}

TEST_F(FavouritesPaneTest, UnreadableExplanationIsReportedAndTheProgramStarts) {
    // A folder in its place can be neither installed nor read.
    std::filesystem::create_directories(dataDir() / "ServerIntro");
    start();
    const QStringList errors = messages.errors();
    // A single error names the file.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("ServerIntro"))) << errors[0].toStdString();
    EXPECT_TRUE(forms->serverTypesDialog().textBox->toPlainText().isEmpty());
    // Loading goes on past the error, and the current list holds its four rows.
    EXPECT_EQ(main().currentList().count(), 4);
}

TEST_F(FavouritesPaneTest, DamagedFavouritesFileIsSetAsideAndItsWholeRecordsShown) {
    // Three domestic records, then cut at the end.
    storeFavourites(favouritesOf(numberedFavourites("cn", 3)));
    std::string bytes = readFileBytes(favouritesFile());
    bytes.resize(bytes.size() - 40); // the third record cut short, the other sections missing
    {
        std::ofstream out(favouritesFile(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    start();

    // Exactly one error names the favourites file and the path of the set-aside copy.
    const QStringList errors = messages.errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QString::fromStdString(favouritesFile().string())))
        << errors[0].toStdString();
    std::vector<std::filesystem::path> setAside;
    // The set-aside name begins with "Gateway.list.damaged-"; its ending is not checked.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        if (entry.path().filename().string().starts_with("Gateway.list.damaged-"))
            setAside.push_back(entry.path());
    ASSERT_EQ(setAside.size(), 1U);
    // The set-aside file holds the damaged bytes unchanged.
    EXPECT_EQ(readFileBytes(setAside[0]), bytes);
    EXPECT_TRUE(errors[0].contains(QString::fromStdString(setAside[0].string())));
    // The damaged file no longer sits under its own name.
    EXPECT_FALSE(std::filesystem::exists(favouritesFile()));
    // The two records read whole, cn0 and cn1, are shown; the cut third one is not.
    EXPECT_EQ(favouriteColumn(2), (QStringList{QStringLiteral("cn0"), QStringLiteral("cn1")}));
}

} // namespace
} // namespace vellicor::test
