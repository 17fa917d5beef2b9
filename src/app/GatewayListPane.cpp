/*
 * Builds the window's left pane and keeps its controls in step with the current list. The pane
 * stacks four parts from top to bottom: a scrolled toolbar of picture buttons, a heading label
 * that holds two arrow buttons, a report list view over the current list's model, and game tabs.
 * The window wires the controls to their commands. updateCommandStates sets the enabled states,
 * the Test button's mode and the context menu from the rows, the selection, the loaded flag and
 * the running tests. applyGameCaptions renames the game-specific menu entries after the selected
 * tab.
 */
#include "app/GatewayListPane.h"

#include "app/DefaultMarkDelegate.h"
#include "app/PaneParts.h"
#include "app/Pictures.h"
#include "data/CurrentList.h"
#include "data/GameTable.h"
#include "tester/ConnectionTests.h"
#include "ui/ReportListView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace vellicor {

namespace {

// The table's names are Latin-1 text, so they are widened to a QString here.
QString gameName(GameKind game) {
    return QString::fromLatin1(gameFacts(game).name);
}

// The names follow kGameTable's order, so a tab's index is also the GameKind value that
// selectedGame casts it to.
QStringList gameNames() {
    QStringList names;
    for (const GameFacts& facts : kGameTable)
        names << QString::fromLatin1(facts.name);
    return names;
}

// The tooltip adds the key's text to the tip, for example "上移所选Gateway (Ctrl+Up)" on most
// desktops. The button starts disabled until updateCommandStates enables it.
QToolButton* makeArrowButton(const QString& objectName, Qt::ArrowType arrow, const QString& tip,
                             const QKeySequence& key, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setArrowType(arrow);
    button->setToolTip(tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                       QLatin1Char(')'));
    button->setAutoRaise(true);
    // The fixed size lets both buttons fit on the label heading at the positions set by
    // placeArrowButtons.
    button->setFixedSize(22, 20);
    button->setEnabled(false);
    return button;
}

} // namespace

GatewayListPane::GatewayListPane(CurrentList& list, const GatewayPaneMenus& menus,
                                 const GatewayPaneActions& actions, QWidget* parent)
    : QWidget(parent), currentList_(list), menus_(menus), actions_(actions), model_(list) {
    setObjectName(QStringLiteral("TabControl1Pane"));
    setMinimumWidth(180);
    buttons_ = new QWidget;
    buttons_->setObjectName(QStringLiteral("Panel1"));
    toolBar_ = makeScroller(QStringLiteral("PageScroller1"), buttons_, this);
    listLabel_ = makePaneLabel(QStringLiteral("Label1"), QStringLiteral("当前Gateway列表"), this);
    moveUpButton_ = makeArrowButton(QStringLiteral("SpeedButton1"), Qt::UpArrow,
                                    QStringLiteral("上移所选Gateway"),
                                    QKeySequence(Qt::CTRL | Qt::Key_Up), listLabel_);
    moveDownButton_ = makeArrowButton(QStringLiteral("SpeedButton2"), Qt::DownArrow,
                                      QStringLiteral("下移所选Gateway"),
                                      QKeySequence(Qt::CTRL | Qt::Key_Down), listLabel_);
    placeArrowButtons();
    list_ = makeReportListView(QStringLiteral("ListView1"), &model_, {135, 36, 120, 66}, this);
    list_->setToolTip(QStringLiteral("双击Gateway可将其设为默认"));
    list_->setItemDelegateForColumn(CurrentListModel::NameColumn, new DefaultMarkDelegate(list_));
    // This must come after the list is made, because addKeyToList attaches each action to list_.
    addKeyToList(moveUpButton_, QKeySequence(Qt::CTRL | Qt::Key_Up));
    addKeyToList(moveDownButton_, QKeySequence(Qt::CTRL | Qt::Key_Down));
    // Because the tabs are built from gameNames, their order is the game table's order.
    gameTabs_ = makeBottomTabs(QStringLiteral("TabControl1"), gameNames(), this);
    // The buttons come after the list in the focus chain, as the form has them.
    createToolBar();
    stackPane(this, {toolBar_, listLabel_, list_, gameTabs_});

    // The menu popped here is the one updateCommandStates last chose.
    connect(list_, &QWidget::customContextMenuRequested, this, &GatewayListPane::showMenu);
}

// The key works while the list has the focus, and only while the button may be clicked.
void GatewayListPane::addKeyToList(QToolButton* button, const QKeySequence& key) {
    // The action takes the button's tooltip as its text, which already names the key. Being
    // parented to the list, the action lives as long as the list does.
    auto* action = new QAction(button->toolTip(), list_);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    list_->addAction(action);
}

void GatewayListPane::focusList() {
    list_->setFocus(Qt::OtherFocusReason);
}

void GatewayListPane::createToolBar() {
    addToolButtons(
        buttons_,
        {{&runButton_, 0, "运行游戏", "运行游戏", PictureButtonKind::Combo, menus_.run, -1},
         {&addButton_, 1, "添加", "添加Gateway", PictureButtonKind::Command, nullptr, mpAdd},
         {&modifyButton_, 2, "修改", "修改Gateway", PictureButtonKind::Command, nullptr, mpChange},
         {&deleteButton_, 3, "删除", "删除所选Gateway", PictureButtonKind::Command, nullptr,
          mpDelete},
         {&testButton_, 4, "测试", "测试Gateway", PictureButtonKind::Combo, menus_.test, mpTest},
         {&exportButton_, 5, "导出", "导出Gateway到注册表", PictureButtonKind::Menu,
          menus_.exportTo, mpExport},
         {&copyButton_, 6, "复制到", "复制所选Gateway到其它列表", PictureButtonKind::Menu,
          menus_.copy, mpCopy},
         {&settingsButton_, 7, "设置", "设置程序选项和游戏文件", PictureButtonKind::Command,
          nullptr, mpSettings}});
}

GameKind GatewayListPane::selectedGame() const {
    const int index = gameTabs_->currentIndex();
    // An index out of range, such as -1 from a tab bar with no current tab, falls back to game 0.
    return static_cast<GameKind>(index >= 0 && index < kGameCount ? index : 0);
}

void GatewayListPane::applyGameCaptions() {
    const GameKind game = selectedGame();
    runButton_->setIcon(QIcon(gamePicture(game)));
    actions_.runGame->setText(QStringLiteral("运行") + gameName(game));
    actions_.runGame->setIcon(gameMenuIcon(game));
    // For each slot, otherGame gives the game that slot stands for. Both entries of a slot, the
    // copy menu's and the selection menu's, get that game's name and icon.
    for (int slot = 0; slot < CopyCommands::kOtherGameCount; ++slot) {
        const GameKind other = CopyCommands::otherGame(game, slot);
        for (QAction* entry : actions_.copyToOtherGame[static_cast<std::size_t>(slot)]) {
            entry->setText(gameName(other));
            entry->setIcon(gameMenuIcon(other));
        }
    }
}

void GatewayListPane::updateCommandStates() {
    const int rows = rowCount();
    const std::vector<int> selected = selectedRows();
    const int count = static_cast<int>(selected.size());
    const bool testing = testsRunning();
    const bool loaded = currentList_.isLoaded();

    // Any selected row switches the list to the selection menu; with no row selected it gets the
    // plain list menu.
    switchListMenu(list_, shownMenu_, count > 0 ? menus_.selection : menus_.list);
    testButton_->setEnabled(rows > 0);
    exportButton_->setEnabled(rows > 0);
    // front() is read only when exactly one row is selected. With 5 rows, selecting row 0 disables
    // Up and selecting row 4 disables Down.
    moveUpButton_->setEnabled(count == 1 && selected.front() != 0);
    moveDownButton_->setEnabled(count == 1 && selected.front() != rows - 1);
    // A list that did not load must never be saved over the stored one, nor tested or
    // exported as if it were the stored one.
    addButton_->setEnabled(rows < kMaxCurrentGateways && loaded);
    for (QAction* entry : {actions_.addGateway, actions_.testAll, actions_.exportAll})
        entry->setEnabled(loaded);
    for (QWidget* control :
         std::initializer_list<QWidget*>{modifyButton_, deleteButton_, copyButton_})
        control->setEnabled(count > 0);
    actions_.exportSelected->setEnabled(count > 0);
    actions_.testSelected->setEnabled(count > 0);
    // While tests run, moving and deleting stay off whatever the selection allows. The Test button
    // turns into a plain Stop command with no menu, and returns to a combo with the test menu once
    // tests end.
    if (testing) {
        moveUpButton_->setEnabled(false);
        moveDownButton_->setEnabled(false);
        deleteButton_->setEnabled(false);
        testButton_->setText(QStringLiteral("停止"));
        testButton_->setKind(PictureButtonKind::Command);
    } else {
        testButton_->setText(QStringLiteral("测试"));
        testButton_->setKind(PictureButtonKind::Combo, menus_.test);
    }
}

std::vector<int> GatewayListPane::selectedRows() const {
    return vellicor::selectedRows(list_);
}

bool GatewayListPane::testsRunning() const {
    // Before setTests is called there are no tests, so this reports false.
    return tests_ && tests_->activeTests() > 0;
}

int GatewayListPane::rowCount() const {
    return model_.rowCount();
}

void GatewayListPane::moveSelection(int from, int to) {
    QItemSelectionModel* selection = list_->selectionModel();
    const auto rowFlags = QItemSelectionModel::Rows;
    // Only the moved row's selection changes, so any other selected rows keep theirs.
    selection->select(model_.index(from, 0), QItemSelectionModel::Deselect | rowFlags);
    const QModelIndex target = model_.index(to, 0);
    selection->select(target, QItemSelectionModel::Select | rowFlags);
    // NoUpdate moves the current index without touching the selection made just above.
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    list_->scrollTo(target);
}

void GatewayListPane::selectRow(int row) {
    list_->selectionModel()->select(model_.index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void GatewayListPane::setResultCell(int row, const std::string& text) {
    model_.setResultCell(row, text);
}

void GatewayListPane::testsEnded() {
    updateCommandStates();
}

// The tab's own signal runs the game switch, as a click would.
void GatewayListPane::showGame(GameKind game) {
    gameTabs_->setCurrentIndex(game);
}

bool GatewayListPane::toolBarShown() const {
    // isHidden reflects the toolbar's own flag, so the answer does not depend on whether the
    // window itself is shown yet.
    return !toolBar_->isHidden();
}

void GatewayListPane::setToolBarShown(bool shown) {
    toolBar_->setVisible(shown);
}

bool GatewayListPane::multiSelect() const {
    return vellicor::multiSelect(list_);
}

void GatewayListPane::setMultiSelect(bool on) {
    vellicor::setMultiSelect(list_, on);
}

void GatewayListPane::placeArrowButtons() {
    // These positions are in the label's coordinates, because the buttons are children of the
    // label.
    moveUpButton_->move(108, 2);
    moveDownButton_->move(150, 2);
}

void GatewayListPane::showMenu(const QPoint& position) {
    // Until the first updateCommandStates no menu has been chosen, so a right click shows nothing.
    if (shownMenu_)
        shownMenu_->popup(list_->viewport()->mapToGlobal(position));
}

} // namespace vellicor
