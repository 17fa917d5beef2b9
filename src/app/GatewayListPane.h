#pragma once

#include "app/CurrentListModel.h"
#include "app/GatewayPaneActions.h"
#include "data/GatewayTables.h"
#include "editing/EditingView.h"
#include "favourites/CurrentListView.h"
#include "tester/ConnectionTestsView.h"

#include <QWidget>

#include <vector>

class QLabel;
class QMenu;
class QScrollArea;
class QTabBar;
class QKeySequence;
class QToolButton;
class QTreeView;

namespace vellicor {

class ConnectionTests;
class CurrentList;
class PictureButton;

// The menus of the main window the current list's pane opens or changes.
struct GatewayPaneMenus {
    QMenu* copy = nullptr;      // PopupMenu1
    QMenu* run = nullptr;       // PopupMenu2
    QMenu* exportTo = nullptr;  // PopupMenu3
    QMenu* test = nullptr;      // PopupMenu4
    QMenu* list = nullptr;      // PopupMenu6: no row selected
    QMenu* selection = nullptr; // PopupMenu7: rows selected
};

// The left pane: the game tabs, the toolbar, the move arrows and the current list's rows, with
// the command states that follow them. The window wires the controls to the commands.
class GatewayListPane : public QWidget,
                        public EditingView,
                        public ConnectionTestsView,
                        public CurrentListView {
public:
    GatewayListPane(CurrentList& list, const GatewayPaneMenus& menus,
                    const GatewayPaneActions& actions, QWidget* parent);

    // The tests run by the window; they decide the Test button's mode.
    void setTests(const ConnectionTests& tests) { tests_ = &tests; }

    GameKind selectedGame() const;
    // The game's picture and the captions of the menu entries that name games.
    void applyGameCaptions();
    QMenu* shownMenu() const { return shownMenu_; }

    bool toolBarShown() const;
    void setToolBarShown(bool shown);
    bool multiSelect() const;
    void setMultiSelect(bool on);
    // The move buttons sit on the list's heading, whether or not the toolbar above it shows.
    void placeArrowButtons();
    // The list takes the keys from the start: F2 to F6, Delete, Ctrl+Up and Ctrl+Down.
    void focusList();

    // Controls, for the window to wire.
    QTabBar* gameTabs() const { return gameTabs_; }
    QTreeView* list() const { return list_; }
    QToolButton* moveUpButton() const { return moveUpButton_; }
    QToolButton* moveDownButton() const { return moveDownButton_; }
    PictureButton* runButton() const { return runButton_; }
    PictureButton* addButton() const { return addButton_; }
    PictureButton* modifyButton() const { return modifyButton_; }
    PictureButton* deleteButton() const { return deleteButton_; }
    PictureButton* testButton() const { return testButton_; }
    PictureButton* settingsButton() const { return settingsButton_; }

    // The rows, for the editing, test and copy commands.
    std::vector<int> selectedRows() const override;
    bool testsRunning() const override;
    int rowCount() const override;
    void moveSelection(int from, int to) override;
    // Adds the row to the selection, as a click with Ctrl would.
    void selectRow(int row);
    // Later rules override earlier ones.
    void updateCommandStates() override;
    void setResultCell(int row, const std::string& text) override;
    void testsEnded() override;
    void showGame(GameKind game) override;

private:
    void createToolBar();
    void addKeyToList(QToolButton* button, const QKeySequence& key);
    void showMenu(const QPoint& position);

    const CurrentList& currentList_;
    const ConnectionTests* tests_ = nullptr;
    GatewayPaneMenus menus_;
    GatewayPaneActions actions_;
    CurrentListModel model_;
    QMenu* shownMenu_ = nullptr;

    // Controls; each carries its form name as its objectName.
    QTabBar* gameTabs_ = nullptr;             // TabControl1
    QScrollArea* toolBar_ = nullptr;          // PageScroller1
    QWidget* buttons_ = nullptr;              // Panel1
    QLabel* listLabel_ = nullptr;             // Label1
    QToolButton* moveUpButton_ = nullptr;     // SpeedButton1
    QToolButton* moveDownButton_ = nullptr;   // SpeedButton2
    QTreeView* list_ = nullptr;               // ListView1
    PictureButton* runButton_ = nullptr;      // Button0
    PictureButton* addButton_ = nullptr;      // Button1
    PictureButton* modifyButton_ = nullptr;   // Button2
    PictureButton* deleteButton_ = nullptr;   // Button3
    PictureButton* testButton_ = nullptr;     // Button4
    PictureButton* exportButton_ = nullptr;   // Button5
    PictureButton* copyButton_ = nullptr;     // Button6
    PictureButton* settingsButton_ = nullptr; // Button7
};

} // namespace vellicor
