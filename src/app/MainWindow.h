#pragma once

#include "app/GatewayPaneActions.h"
#include "app/MainWindowEnvironment.h"
#include "app/ProgramSettings.h"
#include "data/CurrentList.h"
#include "data/StoredListChanged.h"
#ifndef _WIN32
#include "data/StoredValueReader.h"
#endif
#include "ui/HandlerGuard.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTimer;

namespace vellicor {

class AboutDialog;
struct StoredSetting;
class ConnectionTests;
class CopyCommands;
class EditingCommands;
class FavouriteCommands;
class FavouriteNoteDialog;
class FavouritesPane;
class GameLauncher;
class GatewayEntryDialog;
class GatewayListPane;
class RegFileExport;
class RegFileImport;
class Registry;
class RegistryWatch;
class ServerTypesDialog;
class SettingsCommand;
class SettingsDialog;
class ShownSettings;

// The dialogs the main window shows, each made when it is first asked for.
struct MainWindowDialogs {
    std::function<GatewayEntryDialog&()> entry;
    std::function<AboutDialog&()> about;
    std::function<FavouriteNoteDialog&()> favouriteNote;
    std::function<ServerTypesDialog&()> serverTypes;
    std::function<SettingsDialog&()> settings;
};

// The main window as a frame: the current list's pane on the left, the favourites' pane on the
// right, the splitter between them, the menus, the tray icon, the settings and the prefix. It
// builds the subsystems and wires the panes' controls to their commands.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(const MainWindowEnvironment& environment);
    ~MainWindow() override;

    // The editing commands need the entry dialog, which comes after the window.
    void setDialogs(const MainWindowDialogs& dialogs);

    GameKind selectedGame() const;
    // Writes the settings now, as closing does; a refusal is reported.
    void saveSettings();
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
    QMenu* shownGatewayMenu() const;
    QMenu* shownFavouriteMenu() const;

    // Loads the selected game's list into the rows; running tests stop first.
    void switchGame(bool byUser);
#ifndef _WIN32 // Windows has one registry, no Wine prefix
    // Lets the user choose the Wine prefix to edit, switches to it and remembers it.
    void choosePrefix();
    // Like a game switch: tests stop, the settings go to the prefix being left and come from
    // the new one, and the selected game's list is loaded from it. The favourites stay.
    void switchPrefix(const std::filesystem::path& prefix);
#endif
    void showFavouriteCategory();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
#ifndef _WIN32
    std::optional<std::filesystem::path> askForPrefix();
#endif
    std::unique_ptr<Registry> openRegistry() const; // the environment's prefix, or Windows'
    QString editedRegistryText() const;             // for the title: the prefix, if any

    // Built in this order by the constructor.
    void createMenus();
    void createPanes();
    void wirePanes();
    void wireToolBars();
    void createTrayIcon();
    void restoreSettings();
    void restoreSetting(const StoredSetting& stored);
    void writeSettings();

    // The stored list of the selected game: followed while the window is idle, and reloaded when
    // a save found it changed by another program.
    void watchRegistry(); // the registry edited
    void followStoredList();
#ifndef _WIN32
    // While a Wine server holds the prefix, the files show its changes only when it saves them.
    void followWineServer();
    void lookThroughWineServer();
    void storedValueRead(const StoredValueReader::Read& read);
#endif
    bool idle() const; // no dialog open, no connection test running
    std::vector<CurrentGateway> selectedGateways() const;
    // Selects the gateways given where they are in the list reloaded.
    void reloadGatewayList(const std::vector<CurrentGateway>& selected);
    void storedListChangedOnSave(const std::vector<CurrentGateway>& selectedBefore);
    void showStoredListAgain(const std::vector<CurrentGateway>& selectedBefore);
    // Called inside the handler of the refused save's error.
    void saveRefused(const std::vector<CurrentGateway>& selectedBefore);

    void keepPaneProportions();
    void showTitle(); // with the prefix edited, in the title and the tray tip
    void restoreFromTray();
    void showAbout();
    void openHomePage();
    StartProgram startProgram() const; // the environment's, else the real one
    QAction* addMenuItem(QMenu* menu, const char* objectName, const char* caption,
                         std::function<void()> command, const char* shortcut = nullptr,
                         int icon = -1);
    template <typename Handler> void guarded(Handler&& handler);
    // A command the user gave: guarded, and followed by the notice when it wrote through a
    // running Wine server.
    void userCommand(const std::function<void()>& command);
    void noticeRunningGameMayOverwrite();
    UserMessages& messages() {
        return *environment_.messages;
    }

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
    std::unique_ptr<ShownSettings> shownSettings_;

    // Controls; each carries its form name as its objectName.
    QSplitter* splitter_ = nullptr;           // Splitter1
    GatewayListPane* gatewayPane_ = nullptr;  // TabControl1Pane
    FavouritesPane* favouritePane_ = nullptr; // TabControl2Pane
    QMenu* copyMenu_ = nullptr;               // PopupMenu1
    QMenu* runMenu_ = nullptr;                // PopupMenu2
    QMenu* exportMenu_ = nullptr;             // PopupMenu3
    QMenu* testMenu_ = nullptr;               // PopupMenu4
    QMenu* trayMenu_ = nullptr;               // PopupMenu5
    QMenu* gatewayListMenu_ = nullptr;        // PopupMenu6: no row selected
    QMenu* gatewaySelectionMenu_ = nullptr;   // PopupMenu7: rows selected
    QMenu* favouriteListMenu_ = nullptr;      // PopupMenu9
    QMenu* favouriteSelectionMenu_ = nullptr; // PopupMenu10
    GatewayPaneActions paneActions_;          // entries of the menus above
    QSystemTrayIcon* trayIcon_ = nullptr;     // CoolTrayIcon1
    RegistryWatch* registryWatch_ = nullptr;
    QTimer* followTimer_ = nullptr;
#ifndef _WIN32
    QTimer* wineServerTimer_ = nullptr;
    StoredValueReader storedValueReader_;
#endif
    bool overwriteNoticeShown_ = false;
};

// A save refused because another program changed the list, or refused for any other reason,
// shows the list as stored, with the gateways selected before the command, on which the user
// makes the edit again: a change on screen that is not stored would be written by the next one.
template <typename Handler> void MainWindow::guarded(Handler&& handler) {
    const std::vector<CurrentGateway> selected = selectedGateways();
    runGuarded(*environment_.messages, [this, &handler, &selected] {
        try {
            std::forward<Handler>(handler)();
        } catch (const StoredListChanged&) {
            storedListChangedOnSave(selected);
        } catch (...) {
            if (!currentList_.hasUnsavedChanges())
                throw;
            saveRefused(selected);
        }
    });
}

} // namespace vellicor
