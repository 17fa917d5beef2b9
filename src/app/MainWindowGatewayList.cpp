/*
 * Keeps the current gateway list's pane in step with currentList_. Switching games reloads the
 * list from the registry for the selected game, rebuilds the tree, and renames the run and copy
 * menu entries after that game. Row i of the tree shows record i of currentList_, so each row
 * helper uses one index for both. updateCommandStates sets the buttons and menu entries from the
 * row count, the selection, whether tests run and whether the list loaded, and it runs again when
 * tests end.
 */
#include "app/MainWindow.h"

#include "app/DefaultMarkDelegate.h"
#include "app/PictureButton.h"
#include "app/Pictures.h"
#include "tester/ConnectionTests.h"
#include "ui/GbkText.h"
#include "ui/ReportListView.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

// The current list's pane: the game switch, the rows, the command states.
namespace vellicor {

namespace {

struct GameCaptions {
    int picture;
    int firstOther;
    int secondOther;
};
// Indexed by GameKind, so each row's place must match its game's value: row 0 shows the WarCraft3
// picture and names Diablo2 and then StarCraft as the others.
constexpr GameCaptions kGameCaptions[kGameCount] = {
    {mpWarCraft3, gkDiablo2, gkStarCraft},
    {mpDiablo2, gkWarCraft3, gkStarCraft},
    {mpStarCraft, gkWarCraft3, gkDiablo2},
};

} // namespace

// Switching games stops the running tests and shows the new game's list.
void MainWindow::switchGame(bool byUser) {
    // Outcomes of the tests of the list being replaced never reach the new one.
    if (byUser)
        tests_->currentListReplaced();
    gatewayList_->clear();
    // Captions change before the load, so they name the new game even when its list fails to load.
    applyGameCaptions();
    // A list that did not load holds no rows, so none pretends to be the stored list.
    guarded([this] {
        currentList_.load(*registry_, selectedGame());
        for (int row = 0; row < currentList_.count(); ++row)
            appendRowOf(row);
    });
    // Runs after the guarded load even when that load failed, so commands that need a loaded list
    // end up turned off.
    updateCommandStates();
}

void MainWindow::applyGameCaptions() {
    const GameCaptions& captions = kGameCaptions[selectedGame()];
    runButton_->setIcon(QIcon(gamePicture(selectedGame())));
    QAction* run = action("N2");
    run->setText(QStringLiteral("运行") + QString::fromLatin1(kGameNames[selectedGame()]));
    run->setIcon(menuIcon(captions.picture));
    // G1 and G11 are the first other-game entries of the copy menu and of the selection's copy
    // submenu; G2 and G12 are the second.
    for (const char* name : {"G1", "G11"}) {
        action(name)->setText(QString::fromLatin1(kGameNames[captions.firstOther]));
        action(name)->setIcon(menuIcon(captions.firstOther));
    }
    for (const char* name : {"G2", "G12"}) {
        action(name)->setText(QString::fromLatin1(kGameNames[captions.secondOther]));
        action(name)->setIcon(menuIcon(captions.secondOther));
    }
}

// Later rules override earlier ones.
void MainWindow::updateCommandStates() {
    const int rows = rowCount();
    const std::vector<int> selected = selectedRows();
    const int count = static_cast<int>(selected.size());
    const bool testing = testsRunning();
    const bool loaded = currentList_.isLoaded();

    switchGatewayMenu(count > 0 ? gatewaySelectionMenu_ : gatewayListMenu_);
    testButton_->setEnabled(rows > 0);
    exportButton_->setEnabled(rows > 0);
    // The count check comes first, so front() is read only when exactly one row is selected. For
    // example, with 5 rows and row 4 selected, up is on and down is off.
    moveUpButton_->setEnabled(count == 1 && selected.front() != 0);
    moveDownButton_->setEnabled(count == 1 && selected.front() != rows - 1);
    // A list that did not load must never be saved over the stored one, nor tested or
    // exported as if it were the stored one.
    addButton_->setEnabled(rows < kMaxCurrentGateways && loaded);
    for (const char* name : {"A1", "Gateway1", "Gateway2"})
        action(name)->setEnabled(loaded);
    for (QWidget* control :
         std::initializer_list<QWidget*>{modifyButton_, deleteButton_, copyButton_})
        control->setEnabled(count > 0);
    action("N4")->setEnabled(count > 0);
    action("N6")->setEnabled(count > 0);
    // While tests run, moving and deleting are turned off whatever the selection, and the test
    // button becomes a plain stop command without its menu.
    if (testing) {
        moveUpButton_->setEnabled(false);
        moveDownButton_->setEnabled(false);
        deleteButton_->setEnabled(false);
        testButton_->setText(QStringLiteral("停止"));
        testButton_->setKind(PictureButtonKind::Command);
    } else {
        testButton_->setText(QStringLiteral("测试"));
        testButton_->setKind(PictureButtonKind::Combo, testMenu_);
    }
}

QString MainWindow::rowCaption(int row) const {
    QString caption = fromGbk(currentList_.record(row).Name.view());
    // Only the default row's name carries the default mark.
    if (row == currentList_.defaultIndex())
        caption += defaultMark();
    return caption;
}

std::vector<int> MainWindow::selectedRows() const {
    return vellicor::selectedRows(gatewayList_);
}

bool MainWindow::testsRunning() const {
    return tests_->activeTests() > 0;
}

int MainWindow::rowCount() const {
    return gatewayList_->topLevelItemCount();
}

void MainWindow::appendRow() {
    // The new row shows record rowCount(), so currentList_ must already hold that record when this
    // is called.
    appendRowOf(rowCount());
}

void MainWindow::appendRowOf(int row) {
    const GatewayRecord& rec = currentList_.record(row);
    auto* item = new QTreeWidgetItem(gatewayList_);
    item->setText(0, rowCaption(row));
    item->setText(1, fromGbk(rec.TimeZone.view()));
    item->setText(2, fromGbk(rec.Address.view()));
    // The last column starts empty; refreshRow fills it with the note, and setResultCell fills it
    // with a test outcome.
    item->setText(3, QString());
}

void MainWindow::refreshRow(int row) {
    QTreeWidgetItem* item = gatewayList_->topLevelItem(row);
    if (!item)
        return;
    const GatewayRecord& rec = currentList_.record(row);
    item->setText(0, rowCaption(row));
    item->setText(1, fromGbk(rec.TimeZone.view()));
    item->setText(2, fromGbk(rec.Address.view()));
    item->setText(3, fromGbk(rec.Note.view()));
}

void MainWindow::refreshName(int row) {
    if (QTreeWidgetItem* item = gatewayList_->topLevelItem(row))
        item->setText(0, rowCaption(row));
}

void MainWindow::refreshTimeZone(int row) {
    if (QTreeWidgetItem* item = gatewayList_->topLevelItem(row))
        item->setText(1, fromGbk(currentList_.record(row).TimeZone.view()));
}

void MainWindow::removeRow(int row) {
    delete gatewayList_->takeTopLevelItem(row);
}

// Both rows must exist, because neither item is checked for null. NoUpdate makes the target
// current without changing the selection set just above.
void MainWindow::moveSelection(int from, int to) {
    QTreeWidgetItem* target = gatewayList_->topLevelItem(to);
    gatewayList_->topLevelItem(from)->setSelected(false);
    target->setSelected(true);
    gatewayList_->setCurrentItem(target, 0, QItemSelectionModel::NoUpdate);
    gatewayList_->scrollToItem(target);
}

void MainWindow::setResultCell(int row, const std::string& text) {
    // Test outcomes arrive as UTF-8, unlike the GBK text of the records.
    if (QTreeWidgetItem* item = gatewayList_->topLevelItem(row))
        item->setText(3, QString::fromUtf8(text));
}

void MainWindow::testsEnded() {
    // Recomputes the states, so the stop button turns back into the test button and move and
    // delete follow the selection again.
    updateCommandStates();
}

} // namespace vellicor
