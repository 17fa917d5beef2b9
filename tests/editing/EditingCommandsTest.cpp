/*
 * Drives the main window's add, modify, delete, set-default and move commands against a stored
 * gateway list, then checks the rows shown, their captions, notes and selection, and the value
 * written back. Each test stores a list, calls start(), and registers the dialog answer or message
 * reply before it triggers a command, because the dialog and the confirmation box open inside the
 * command. When a command must not write, a value from planted() is compared with the stored value
 * afterwards. Table-driven tests call stop() at the end of each case, so the next case starts a
 * fresh window from its own stored list.
 */
#include "CurrentListFixture.h"
#include "EntryDialogControls.h"

#include "app/PictureButton.h"
#include "ui/UpDown.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <vector>

namespace vellicor::test {
namespace {

// Adds notes, selection readers and a selection writer to the fixture, so a check can follow
// records and selected rows after a command reorders them.
class EditingCommandsTest : public CurrentListFixture {
protected:
    // Marks each gateway's Note with its number, as a finished test would, so a
    // check can follow the records when they move.
    void markNotes() {
        // Gateway names are G0, G1, ..., so substr(1) drops the G. For example, row 3's "G3" gets
        // the note "N3".
        for (int row = 0; row < main().currentList().count(); ++row)
            main().currentList().setTestResult(
                row, "N" + main().currentList().record(row).Name.str().substr(1));
    }
    void expectNotesFollowTheirGateways() {
        // Reads the records rather than the screen, so a note left behind on a moved or deleted
        // row shows up as a mismatch between its name and its note.
        for (int row = 0; row < main().currentList().count(); ++row) {
            const CurrentGateway& rec =
                main().currentList().records()[static_cast<std::size_t>(row)];
            EXPECT_EQ(rec.Note.str(), "N" + rec.Name.str().substr(1)) << "row " << row;
        }
    }
    // Row indices run from top to bottom, in ascending order, so a result compares directly with a
    // vector literal such as {0}.
    std::vector<int> selection() const {
        std::vector<int> rows;
        for (int row = 0; row < forms->mainWindow->currentList().count(); ++row)
            if (gatewayList()->selectionModel()->isRowSelected(row, QModelIndex()))
                rows.push_back(row);
        return rows;
    }
    void selectRowList(const std::vector<int>& rows) {
        // Clearing first makes the result exactly the given rows. An empty vector leaves nothing
        // selected, which the move cases use to test a move with no selection.
        gatewayList()->clearSelection();
        for (int row : rows)
            gatewayList()->selectionModel()->select(gatewayList()->model()->index(row, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
    }
    // Lets pending dialog timers run, so a dialog that was not shown is known as such.
    static void settle() { QCoreApplication::processEvents(); }
};

// Builds the expected captions from UTF-8 literals, so the Chinese default mark compares as the
// same Unicode text the list shows.
QStringList texts(std::initializer_list<const char*> items) {
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

TEST_F(EditingCommandsTest, AddingToAnEmptyListMakesTheDefaultAndStoresIt) {
    storeWar3List(0);
    start();
    // Left over from an earlier use: the add command must set what it needs.
    entryDialog().load(QStringLiteral("修改Gateway"), GatewayEntryDialog::Mode::TimeZoneOnly,
                       {{}, "3", {}});

    // The answer is registered before addGateway(), because the dialog opens and finishes inside
    // that call.
    whenEntryDialogShows([](GatewayEntryDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("添加Gateway"));
        EXPECT_TRUE(controlsOf(dialog).nameEdit->isEnabled() &&
                    controlsOf(dialog).addressEdit->isEnabled());
        EXPECT_TRUE(controlsOf(dialog).nameEdit->text().isEmpty());
        EXPECT_TRUE(controlsOf(dialog).addressEdit->text().isEmpty());
        EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QStringLiteral("8"));
        enterAndConfirm(dialog, QStringLiteral("游戏网关"), QStringLiteral("-9"),
                        QStringLiteral("bnet.example.org"));
    });
    main().editing().addGateway();

    EXPECT_EQ(entryDialogShows, 1);
    // The list started empty, so the one added row must also become the default. The caption
    // carries the default mark, and the note column stays empty.
    ASSERT_EQ(main().currentList().count(), 1);
    EXPECT_EQ(captions(), texts({"游戏网关(默认)"}));
    EXPECT_EQ(cell(0, 1), QStringLiteral("-9"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("bnet.example.org"));
    EXPECT_EQ(cell(0, 3), QString());
    EXPECT_TRUE(main().currentList().records()[0].Note.empty());
    EXPECT_EQ(main().currentList().records()[0].Name.view().size(), 8u); // four GBK characters
    expectStoredValueShowsTheList();
    EXPECT_TRUE(testButton()->isEnabled()); // test and export follow the new row
    EXPECT_TRUE(exportButton()->isEnabled());
}

TEST_F(EditingCommandsTest, AddingAppendsBehindTheRowsAndKeepsTheSelection) {
    storeWar3List(3, 1);
    start();
    // A result left in the slot by an earlier delete.
    main().currentList().setTestResult(2, "40ms");
    main().currentList().removeRows({2});
    selectRows({0});
    whenEntryDialogShows([](GatewayEntryDialog& dialog) {
        enterAndConfirm(dialog, QStringLiteral("New"), QStringLiteral("5"),
                        QStringLiteral("10.9.9.9"));
    });
    main().editing().addGateway();
    EXPECT_EQ(captions(), texts({"G0", "G1(默认)", "New"}));
    // The selection of row 0 survives the add; the new row is appended without being selected.
    EXPECT_EQ(selection(), std::vector<int>{0});
    EXPECT_TRUE(main().currentList().records()[2].Note.empty());
    expectStoredValueShowsTheList();
}

TEST_F(EditingCommandsTest, NothingIsAddedAtNinetyNineByAnyRoute) {
    storeWar3List(99);
    start();
    const std::string stored = planted();
    // Both command routes are tried with 99 rows. Neither may open the dialog, so the counter
    // stays 0 and the planted value stays in place.
    for (const char* route : {"A1", "MenuItem1"}) {
        whenEntryDialogShows([](GatewayEntryDialog& dialog) {
            enterAndConfirm(dialog, QStringLiteral("X"), QStringLiteral("8"), QStringLiteral("x"));
        });
        action(route)->trigger();
        settle();
    }
    EXPECT_EQ(entryDialogShows, 0);
    EXPECT_EQ(main().currentList().count(), 99);
    EXPECT_EQ(storedWar3Value(), stored);
}

TEST_F(EditingCommandsTest, CancelledAddWritesNothing) {
    storeWar3List(2);
    start();
    const std::string stored = planted();
    // Rejecting the dialog must leave both the row count and the stored value untouched.
    whenEntryDialogShows([](GatewayEntryDialog& dialog) { dialog.reject(); });
    main().editing().addGateway();
    EXPECT_EQ(entryDialogShows, 1);
    EXPECT_EQ(main().currentList().count(), 2);
    EXPECT_EQ(storedWar3Value(), stored);
}

TEST_F(EditingCommandsTest, FailedLoadIsNeverSavedOverByAnAdd) {
    // The length 19 is given explicitly so the embedded zero bytes stay in the string instead of
    // ending it at the first one.
    const std::string broken("1001\0x1\0"
                             "10.0.0.1\0"
                             "8\0A\0\0",
                             19);
    storeRawWar3Value(broken);
    start();
    // The load fails on this value and leaves the list empty. The add below must not open the
    // dialog, so an add cannot replace the unreadable stored value.
    ASSERT_EQ(messages.errors(), QStringList{QStringLiteral("'x1' is not a valid integer value")});
    whenEntryDialogShows([](GatewayEntryDialog& dialog) {
        enterAndConfirm(dialog, QStringLiteral("X"), QStringLiteral("8"), QStringLiteral("x"));
    });
    addItem()->trigger();
    settle();
    EXPECT_EQ(entryDialogShows, 0);
    EXPECT_EQ(main().currentList().count(), 0);
    EXPECT_EQ(storedWar3Value(), broken);
}

// The test result belongs to the address: any change of it, letter case
// included, empties it; other changes keep it.
TEST_F(EditingCommandsTest, ModifyKeepsTheNoteUnlessTheAddressChanges) {
    const struct {
        const char* name;
        const char* address;
        bool noteKept;
    } cases[] = {{"Renamed", "asia.example.org", true},
                 {"Asia", "ASIA.example.org", false},
                 {"Asia", "europe.example.org", false}};
    // Each case stores a three-row table where row 1 is Asia with time zone -9, gives row 1 the
    // result "35ms", and edits that one row. Only the first case, which keeps the address exactly,
    // may keep the result.
    for (const auto& c : cases) {
        CurrentGatewayTable table = numberedGateways(3);
        table[1].Name.assign("Asia");
        table[1].TimeZone.assign("-9");
        table[1].Address.assign("asia.example.org");
        storeWar3Table(table, 3, 0);
        start();
        main().currentList().setTestResult(1, "35ms");
        selectRows({1});
        whenEntryDialogShows([&c](GatewayEntryDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改Gateway"));
            EXPECT_TRUE(controlsOf(dialog).nameEdit->isEnabled());
            EXPECT_EQ(controlsOf(dialog).nameEdit->text(), QStringLiteral("Asia"));
            EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QStringLiteral("-9"));
            EXPECT_EQ(controlsOf(dialog).addressEdit->text(), QStringLiteral("asia.example.org"));
            enterAndConfirm(dialog, QString::fromLatin1(c.name), QStringLiteral("-8"),
                            QString::fromLatin1(c.address));
        });
        // With one row selected, the modify command opens the full dialog filled with that row's
        // values, as the checks inside the answer confirm.
        modifyItem()->trigger();

        EXPECT_EQ(entryDialogShows, 1) << c.address;
        EXPECT_EQ(cell(1, 0), QString::fromLatin1(c.name));
        EXPECT_EQ(cell(1, 1), QStringLiteral("-8"));
        EXPECT_EQ(cell(1, 2), QString::fromLatin1(c.address));
        const QString note = c.noteKept ? QStringLiteral("35ms") : QString();
        EXPECT_EQ(cell(1, 3), note) << c.address;
        EXPECT_EQ(main().currentList().records()[1].Note.str(), note.toStdString());
        expectStoredValueShowsTheList();
        // stop() and the counter reset let the next case start again from its own stored table and
        // count only its own dialog.
        stop();
        entryDialogShows = 0;
    }
}

TEST_F(EditingCommandsTest, ModifyKeepsTheDefaultMarkOfTheDefaultRow) {
    storeWar3List(2, 1);
    start();
    selectRows({1});
    whenEntryDialogShows([](GatewayEntryDialog& dialog) {
        enterAndConfirm(dialog, QStringLiteral("Home"), QStringLiteral("8"),
                        QStringLiteral("10.0.0.2"));
    });
    // Renaming the default row must keep the default mark on it, and the stored value must record
    // the new name with the same default.
    main().editing().modifyGateways();
    EXPECT_EQ(captions(), texts({"G0", "Home(默认)"}));
    expectStoredValueShowsTheList();
}

// A stored time zone that is no number is shown for mending; the row is stored once it is one.
TEST_F(EditingCommandsTest, ModifyOfAStoredTimeZoneThatIsNoNumberShowsItForMending) {
    CurrentGatewayTable table = numberedGateways(2);
    table[1].TimeZone.assign("x");
    storeWar3Table(table, 2, 0);
    start();
    selectRows({1});
    QString shownZone;
    // The captured text shows that the dialog opened with the stored "x" rather than refusing the
    // row. Entering -8 makes the row valid, so it can be stored.
    whenEntryDialogShows([&shownZone](GatewayEntryDialog& dialog) {
        shownZone = controlsOf(dialog).timeZoneEdit->text();
        enterAndConfirm(dialog, QStringLiteral("Y"), QStringLiteral("-8"), QStringLiteral("y"));
    });
    modifyItem()->trigger();
    settle();
    EXPECT_TRUE(messages.errors().isEmpty());
    EXPECT_EQ(entryDialogShows, 1);
    EXPECT_EQ(shownZone, QStringLiteral("x"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Y"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("-8"));
    expectStoredValueShowsTheList();
}

// Time zones 1 to 4 are stored and rows 0, 2 and 3 are selected. The dialog shows row 0's zone,
// "1". Entering -5 gives the zones -5, 2, -5, -5, while names, addresses and the default mark stay
// as they were.
TEST_F(EditingCommandsTest, ModifyOfSeveralGatewaysChangesOnlyTheirTimeZones) {
    CurrentGatewayTable table = numberedGateways(4);
    for (int i = 0; i < 4; ++i)
        table[static_cast<std::size_t>(i)].TimeZone.assign(std::to_string(i + 1));
    storeWar3Table(table, 4, 0);
    start();
    main().currentList().setTestResult(2, "20ms");
    selectRows({0, 2, 3});
    whenEntryDialogShows([](GatewayEntryDialog& dialog) {
        EXPECT_EQ(dialog.mode(), GatewayEntryDialog::Mode::TimeZoneOnly);
        EXPECT_FALSE(controlsOf(dialog).nameEdit->isEnabled() ||
                     controlsOf(dialog).addressEdit->isEnabled() ||
                     controlsOf(dialog).nameLabel->isEnabled() ||
                     controlsOf(dialog).addressLabel->isEnabled());
        EXPECT_TRUE(controlsOf(dialog).nameEdit->text().isEmpty() &&
                    controlsOf(dialog).addressEdit->text().isEmpty());
        EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(),
                  QStringLiteral("1")); // the first selected gateway's
        enterAndConfirm(dialog, QString(), QStringLiteral("-5"), QString());
    });
    main().editing().modifyGateways();

    ASSERT_EQ(entryDialogShows, 1);
    const char* zones[] = {"-5", "2", "-5", "-5"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(row, 1), QString::fromLatin1(zones[row])) << row;
        EXPECT_EQ(cell(row, 2), QStringLiteral("10.0.0.%1").arg(row + 1)) << row;
    }
    EXPECT_EQ(captions(), texts({"G0(默认)", "G1", "G2", "G3"}));
    // Row 2's result "20ms" survives because its address did not change.
    EXPECT_EQ(main().currentList().records()[2].Note.str(), "20ms");
    expectStoredValueShowsTheList();
}

TEST_F(EditingCommandsTest, DeleteKeepsTheDefaultOnItsGateway) {
    // The cases show the default index dropping by the number of deleted rows at or above it, but
    // never below 0. For example, with 5 rows, default 3 and rows 1 and 3 deleted: two deleted
    // rows are at or above 3, so 3 - 2 = 1, and G2 shows the mark. With 3 rows, default 7 and row
    // 0 deleted, the index becomes 6 and no row is marked.
    const struct {
        int rows;
        std::uint8_t defaultIndex;
        std::vector<int> deleted;
        std::uint8_t expectedDefault;
        QStringList expectedCaptions;
    } cases[] = {
        {5, 3, {1, 3}, 1, texts({"G0", "G2(默认)", "G4"})},
        {6, 3, {1, 4}, 2, texts({"G0", "G2", "G3(默认)", "G5"})},
        {6, 3, {3}, 2, texts({"G0", "G1", "G2(默认)", "G4", "G5"})},
        {3, 0, {0}, 0, texts({"G1(默认)", "G2"})},
        {3, 2, {0, 1, 2}, 0, QStringList()},
        {3, 7, {0}, 6, texts({"G1", "G2"})},
    };
    for (const auto& c : cases) {
        storeWar3List(c.rows, c.defaultIndex);
        start();
        markNotes();
        selectRowList(c.deleted);
        // Yes is queued before the command, because the confirmation box is asked inside
        // deleteItem()->trigger().
        messages.answer({true});
        deleteItem()->trigger();

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除所选择的Gateway吗?"));
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("删除Gateway"));
        EXPECT_EQ(main().currentList().defaultIndex(), c.expectedDefault);
        EXPECT_EQ(captions(), c.expectedCaptions);
        expectNotesFollowTheirGateways();
        expectStoredValueShowsTheList();
        EXPECT_TRUE(addButton()->isEnabled());
        // Export follows whether any rows remain, while add stays available even after every row
        // is deleted.
        EXPECT_EQ(exportButton()->isEnabled(), !c.expectedCaptions.isEmpty());
        stop();
        messages.clear();
    }
}

TEST_F(EditingCommandsTest, DeleteAnsweredNoChangesNothing) {
    storeWar3List(3);
    start();
    const std::string stored = planted();
    selectRows({1});
    // Answering No must leave the rows in place and the stored value untouched.
    messages.answer({false});
    main().editing().deleteGateways();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(main().currentList().count(), 3);
    EXPECT_EQ(storedWar3Value(), stored);
}

TEST_F(EditingCommandsTest, SetDefaultMovesTheMarkAndWritesOnlyOnAChange) {
    // Default 7 with only 3 rows marks no row, so the first set-default is a real change.
    storeWar3List(3, 7); // no row is the default yet
    start();
    selectRows({2});
    setDefaultItem()->trigger();
    EXPECT_EQ(main().currentList().defaultIndex(), 2);
    EXPECT_EQ(captions(), texts({"G0", "G1", "G2(默认)"}));
    expectStoredValueShowsTheList();

    selectRows({0});
    main().editing().setDefaultGateway();
    EXPECT_EQ(captions(), texts({"G0(默认)", "G1", "G2"}));
    expectStoredValueShowsTheList();

    // From here on, neither call may write: the first targets the current default, and the second
    // has two rows selected.
    const std::string stored = planted();
    main().editing().setDefaultGateway(); // already the default
    selectRows({1, 2});
    main().editing().setDefaultGateway(); // not one gateway
    EXPECT_EQ(captions(), texts({"G0(默认)", "G1", "G2"}));
    EXPECT_EQ(storedWar3Value(), stored);
}

TEST_F(EditingCommandsTest, MovesCarryTheGatewayItsNoteAndTheDefault) {
    // A move swaps the selected row with its neighbour, and the default mark and selection follow
    // their gateways. For example, default 2 with row 1 moved down: G1 goes to row 2 and G2 goes
    // to row 1, so the default becomes 1 and the selection becomes 2.
    const struct {
        std::uint8_t defaultIndex;
        int row;
        bool up;
        std::uint8_t expectedDefault;
        QStringList expectedCaptions;
        int expectedSelection;
    } cases[] = {
        {2, 2, true, 1, texts({"G0", "G2(默认)", "G1", "G3"}), 1},
        {2, 1, false, 1, texts({"G0", "G2(默认)", "G1", "G3"}), 2},
        {0, 2, false, 0, texts({"G0(默认)", "G1", "G3", "G2"}), 3},
        {3, 3, true, 2, texts({"G0", "G1", "G3(默认)", "G2"}), 2},
    };
    for (const auto& c : cases) {
        storeWar3List(4, c.defaultIndex);
        start();
        markNotes();
        selectRows({c.row});
        c.up ? main().editing().moveGatewayUp() : main().editing().moveGatewayDown();

        EXPECT_EQ(main().currentList().defaultIndex(), c.expectedDefault);
        EXPECT_EQ(captions(), c.expectedCaptions);
        EXPECT_EQ(selection(), std::vector<int>{c.expectedSelection});
        expectNotesFollowTheirGateways();
        // Both redrawn rows show their gateway's test result.
        for (int row : {c.row, c.expectedSelection})
            EXPECT_EQ(cell(row, 3).toStdString(),
                      main().currentList().records()[static_cast<std::size_t>(row)].Note.str());
        expectStoredValueShowsTheList();
        stop();
    }
}

TEST_F(EditingCommandsTest, MovesPastTheEndsOrOfSeveralRowsDoNothing) {
    storeWar3List(3);
    start();
    const std::string stored = planted();
    const struct {
        std::vector<int> selected;
        bool up;
    } cases[] = {{{0}, true}, {{2}, false}, {{0, 1}, false}, {{1, 2}, true}, {{}, true}};
    for (const auto& c : cases) {
        selectRowList(c.selected);
        c.up ? main().editing().moveGatewayUp() : main().editing().moveGatewayDown();
        EXPECT_EQ(captions(), texts({"G0(默认)", "G1", "G2"}));
    }
    EXPECT_EQ(storedWar3Value(), stored);
}

// Running tests name their gateways by row, so rows must not move meanwhile.
TEST_F(EditingCommandsTest, DeleteAndMovesDoNothingWhileTestsRun) {
    // Loopback addresses give the connection tests something to start on.
    storeWar3Table(numberedGateways(3, "127.0.0."), 3, 0);
    start();
    selectRows({1});
    main().connectionTests().testSelectedGateways();
    // Outcomes reach the window only through its event loop, which does not run here.
    ASSERT_GT(main().connectionTests().activeTests(), 0);
    const std::string stored = planted();

    // Yes is queued so that a delete, if one were allowed, would not be stopped by the box. The
    // empty shown list below proves no confirmation was asked at all.
    messages.answer({true});
    deleteItem()->trigger();
    main().editing().deleteGateways();
    main().editing().moveGatewayUp();
    main().editing().moveGatewayDown();

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(captions(), texts({"G0(默认)", "G1", "G2"}));
    EXPECT_EQ(selection(), std::vector<int>{1});
    EXPECT_EQ(storedWar3Value(), stored);
    // Ends the tests this test started.
    main().connectionTests().stopTests();
}

} // namespace
} // namespace vellicor::test
