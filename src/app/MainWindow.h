#pragma once

#include "app/MainWindowEnvironment.h"
#include "app/ProgramSettings.h"
#include "data/CurrentList.h"
#include "data/StoredListChanged.h"
#include "editing/EditingView.h"
#include "favourites/FavouritesView.h"
#include "games/SettingsView.h"
#include "tester/ConnectionTestsView.h"
#include "ui/HandlerGuard.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QSystemTrayIcon;
class QTabBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace vellicor {

class AboutDialog;
class ConnectionTests;
class CopyCommands;
class EditingCommands;
class FavouriteCommands;
class FavouriteNoteDialog;
class GameLauncher;
class GatewayEntryDialog;
class PictureButton;
class RegFileExport;
class RegFileImport;
class Registry;
class ServerTypesDialog;
class SettingsCommand;
class SettingsDialog;

// The dialogs the main window shows; created after it, in this order.
struct MainWindowDialogs {
    GatewayEntryDialog* entry = nullptr;
    AboutDialog* about = nullptr;
    FavouriteNoteDialog* favouriteNote = nullptr;
    ServerTypesDialog* serverTypes = nullptr;
    SettingsDialog* settings = nullptr;
};

// The main window: the current list of the selected game on the left, the
// favourites on the right. It builds the subsystems, wires the controls to their
// commands, and shows their state.
class MainWindow : public QMainWindow,
                   private EditingView,
                   private ConnectionTestsView,
                   private SettingsView,
                   private FavouritesView {
public:
    explicit MainWindow(const MainWindowEnvironment& environment);
    ~MainWindow() override;

    // The editing commands need the entry dialog, which comes after the window.
    void setDialogs(const MainWindowDialogs& dialogs);

    GameKind selectedGame() const;
    CurrentList& currentList() { return currentList_; }
    EditingCommands& editing() { return *editing_; }
    RegFileExport& regFileExport() { return *regFileExport_; }
    ConnectionTests& connectionTests() { return *tests_; }
    FavouriteCommands& favourites() { return *favourites_; }
    CopyCommands& copying() { return *copying_; }
    // The one registry object of the window; it follows the prefix switches.
    Registry& registry() { return *registry_; }
    ProgramSettings& settings() { return settings_; }
    // The context menu the current list shows now, and the favourites'.
    QMenu* shownGatewayMenu() const { return shownGatewayMenu_; }
    QMenu* shownFavouriteMenu() const { return shownFavouriteMenu_; }

    // Loads the selected game's list into the rows; running tests stop first.
    void switchGame(bool byUser);
    // Lets the user choose the Wine prefix to edit, switches to it and remembers it.
    void choosePrefix();
    // Like a game switch: tests stop, the settings go to the prefix being left and come from
    // the new one, and the selected game's list is loaded from it. The favourites stay.
    void switchPrefix(const std::filesystem::path& prefix);
    void showFavouriteCategory() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Built in this order by the constructor.
    void createMenus();
    void createPanes();
    void createGatewayPane();
    void createFavouritePane();
    void createToolBars();
    void createTrayIcon();
    void restoreSettings();
    void writeSettings();

    // The stored list of the selected game: followed while the window is idle, and reloaded when
    // a save found it changed by another program.
    void watchRegistry(); // the files of the prefix edited
    void followStoredList();
    std::vector<GatewayRecord> selectedGateways() const;
    // Selects the gateways given where they are in the list reloaded.
    void reloadGatewayList(const std::vector<GatewayRecord>& selected);
    void storedListChangedOnSave(const std::vector<GatewayRecord>& selectedBefore);

    void keepPaneProportions();
    void applyGameCaptions();
    void showPrefix(); // in the title and the tray tip
    void showGatewayMenu(const QPoint& position);
    void showFavouriteMenu(const QPoint& position);
    void switchGatewayMenu(QMenu* menu);
    void switchFavouriteMenu(QMenu* menu);
    void restoreFromTray();
    void showAbout();
    void openHomePage();
    StartProgram startProgram() const; // the environment's, else the real one
    void appendRowOf(int row);
    QString rowCaption(int row) const; // Name, with the default mark on the default row
    QAction* action(const char* objectName) const;
    QAction* addMenuItem(QMenu* menu, const char* objectName, const char* caption,
                         std::function<void()> command, const char* shortcut = nullptr,
                         int icon = -1);
    template <typename Handler> void guarded(Handler&& handler);
    UserMessages& messages() { return *environment_.messages; }

    // The view of the current list, for the editing and test commands.
    std::vector<int> selectedRows() const override;
    bool testsRunning() const override;
    int rowCount() const override;
    void appendRow() override;
    void refreshRow(int row) override;
    void refreshName(int row) override;
    void refreshTimeZone(int row) override;
    void removeRow(int row) override;
    void moveSelection(int from, int to) override;
    void updateCommandStates() override;
    void setResultCell(int row, const std::string& text) override;
    void testsEnded() override;

    // The view of the settings, for the settings command.
    SettingsValues currentSettings() const override;
    void setConnectionTimeOut(std::int32_t milliseconds) override;
    void setGameFiles(const GameFiles& files) override;
    void setListsMultiSelect(bool on) override;
    void setToolBarsShown(bool shown) override;
    void placeArrowButtons() override;
    void setSaveOnExit(bool on) override;
    void setFavouritesShown(bool shown) override;
    // The view of the favourites, for their commands and for copying.
    FavouriteCategory shownCategory() const override;
    std::vector<int> selectedFavouriteRows() const override;
    void appendFavouriteRow(const GatewayRecord& favourite) override;
    void refreshFavouriteRow(int row, const GatewayRecord& favourite) override;
    void removeFavouriteRow(int row) override;
    void updateFavouriteCommands() override;
    void showGame(GameKind game) override;

    MainWindowEnvironment environment_;
    MainWindowDialogs dialogs_;
    std::unique_ptr<Registry> registry_;
    ProgramSettings settings_;
    CurrentList currentList_;
    std::unique_ptr<ConnectionTests> tests_;
    std::unique_ptr<EditingCommands> editing_;
    std::unique_ptr<RegFileExport> regFileExport_;
    std::unique_ptr<RegFileImport> regFileImport_;
    std::unique_ptr<GameLauncher> games_;
    std::unique_ptr<SettingsCommand> settingsCommand_;
    std::unique_ptr<FavouriteCommands> favourites_;
    std::unique_ptr<CopyCommands> copying_;

    // Controls; each carries its form name as its objectName.
    QSplitter* splitter_ = nullptr;                  // Splitter1
    QWidget* gatewayPane_ = nullptr;                 // TabControl1Pane
    QTabBar* gameTabs_ = nullptr;                    // TabControl1
    QScrollArea* gatewayToolBar_ = nullptr;          // PageScroller1
    QWidget* gatewayButtons_ = nullptr;              // Panel1
    QLabel* gatewayListLabel_ = nullptr;             // Label1
    QToolButton* moveUpButton_ = nullptr;            // SpeedButton1
    QToolButton* moveDownButton_ = nullptr;          // SpeedButton2
    QTreeWidget* gatewayList_ = nullptr;             // ListView1
    QWidget* favouritePane_ = nullptr;               // TabControl2Pane
    QTabBar* categoryTabs_ = nullptr;                // TabControl2
    QScrollArea* favouriteToolBar_ = nullptr;        // PageScroller2
    QWidget* favouriteButtons_ = nullptr;            // Panel2
    QLabel* favouriteListLabel_ = nullptr;           // Label2
    QTreeWidget* favouriteList_ = nullptr;           // ListView2
    PictureButton* runButton_ = nullptr;             // Button0
    PictureButton* addButton_ = nullptr;             // Button1
    PictureButton* modifyButton_ = nullptr;          // Button2
    PictureButton* deleteButton_ = nullptr;          // Button3
    PictureButton* testButton_ = nullptr;            // Button4
    PictureButton* exportButton_ = nullptr;          // Button5
    PictureButton* copyButton_ = nullptr;            // Button6
    PictureButton* settingsButton_ = nullptr;        // Button7
    PictureButton* addToCurrentButton_ = nullptr;    // Button11
    PictureButton* deleteFavouriteButton_ = nullptr; // Button12
    PictureButton* editNoteButton_ = nullptr;        // Button13
    PictureButton* exportListButton_ = nullptr;      // Button14
    PictureButton* importListButton_ = nullptr;      // Button15
    PictureButton* serverTypesButton_ = nullptr;     // Button16
    QMenu* copyMenu_ = nullptr;                      // PopupMenu1
    QMenu* runMenu_ = nullptr;                       // PopupMenu2
    QMenu* exportMenu_ = nullptr;                    // PopupMenu3
    QMenu* testMenu_ = nullptr;                      // PopupMenu4
    QMenu* trayMenu_ = nullptr;                      // PopupMenu5
    QMenu* gatewayListMenu_ = nullptr;               // PopupMenu6: no row selected
    QMenu* gatewaySelectionMenu_ = nullptr;          // PopupMenu7: rows selected
    QMenu* favouriteListMenu_ = nullptr;             // PopupMenu9
    QMenu* favouriteSelectionMenu_ = nullptr;        // PopupMenu10
    QMenu* shownGatewayMenu_ = nullptr;
    QMenu* shownFavouriteMenu_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr; // CoolTrayIcon1
    QFileSystemWatcher* registryWatcher_ = nullptr;
    QTimer* followTimer_ = nullptr;
};

// A save refused because another program changed the list shows the list as stored, with the
// gateways selected before the command, on which the user makes the edit again.
template <typename Handler> void MainWindow::guarded(Handler&& handler) {
    const std::vector<GatewayRecord> selected = selectedGateways();
    runGuarded(*environment_.messages, [this, &handler, &selected] {
        try {
            std::forward<Handler>(handler)();
        } catch (const StoredListChanged&) {
            storedListChangedOnSave(selected);
        }
    });
}

} // namespace vellicor
