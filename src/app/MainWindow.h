#pragma once

#include "app/HandlerGuard.h"
#include "app/MainWindowEnvironment.h"
#include "data/GatewayTables.h"
#include "data/RegExportFile.h"
#include "platform/registry/Registry.h"
#include "tester/ITesterView.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QSystemTrayIcon;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace vellicor {

class PictureButton;
class AboutDialog;
class GatewayEntryDialog;
class FavouriteNoteDialog;
class ServerTypesDialog;
class SettingsDialog;
class ConnectionTester;
class UserMessages;
class FileDialogs;

// The dialogs the main window shows; created after it, in this order.
struct MainWindowDialogs {
    GatewayEntryDialog* InputF = nullptr;
    AboutDialog* AboutBox = nullptr;
    FavouriteNoteDialog* IntrDlg = nullptr;
    ServerTypesDialog* ServerIntro = nullptr;
    SettingsDialog* Config = nullptr;
};

// The main window. It owns every gateway table for the whole run; the list
// views mirror them row by row.
class MainWindow : public QMainWindow, private ITesterView {
public:
    explicit MainWindow(const MainWindowEnvironment& environment);
    ~MainWindow() override;

    void setDialogs(const MainWindowDialogs& dialogs) { dialogs_ = dialogs; }

    // Tables and values owned by the form.
    std::uint16_t GatewayPaneWidth = 0;
    std::uint16_t FavouritePaneWidth = 0;
    std::uint16_t NormalHeight = 0;
    std::uint16_t NormalWidth = 0;
    std::uint8_t DefaultIndex = 0;
    bool SaveOnExit = true;
    CurrentGatewayTable CurrentGateways{};
    FavouriteGatewayTable FavouriteGateways{};
    std::array<std::uint8_t, kFavCategoryCount> FavouriteCounts{};
    std::array<std::string, kGameCount> GameFiles; // GBK paths
    std::int32_t ConnectionTimeOut = 10000;

    // False until the selected game's list loaded; no command may then save it.
    bool gatewayListLoaded() const { return listLoaded_; }
    GameKind selectedGame() const;
    int rowCount() const override;
    std::uint8_t activeTests() const;
    QString homePage() const { return homePage_; }

    // Game switch and command states.
    void TabControl1Change(QObject* sender);
    void ListView1SelectItem();
    void TabControl2Change();
    void ListView2SelectItem();

    // Editing the current list.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void ListView1DblClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // Registry export.
    void N4Click();
    void N5Click();
    void ExportRegFile(ExportScope scope);

    // Connection tests.
    void N6Click();
    void N7Click();
    void N17Click();
    void Gateway6Click();
    void StopTests();

    // Copying between lists.
    void N1Click();
    void G1Click();
    void G2Click();
    void Button11Click();

    // Favourites pane.
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();

    // Games and settings.
    void N2Click();
    void N3Click();
    void Button7Click();

    // Tray menu.
    void N8Click();
    void J1Click();
    void X1Click();
    void CoolTrayIcon1Click();

    // The current list's rows and its registry value.
    void LoadGatewayList();
    void SaveGatewayList();
    void AppendGatewayRow();
    void RefreshSelectedRow();

    bool OpenRegKey(RootKey root, const std::string& path);
    void CloseRegKey();
    Registry& registry() { return *registry_; }
    UserMessages& messages() { return *environment_.messages; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createPanes();
    void createGatewayPane();
    void createFavouritePane();
    void createToolBars();
    void createMenus();
    void createTrayIcon();
    void placeArrowButtons();
    void restoreSettings();
    void writeSettings();
    void FormResize();
    void FormDestroy();
    void applyGameCaptions();
    QString rowCaption(int row) const; // Name, with the default mark on the default row
    void showListMenu(const QPoint& position);
    void showFavouriteMenu(const QPoint& position);
    void setListMenu(QMenu* menu);
    void setFavouriteMenu(QMenu* menu);
    void commandNotBuiltYet();
    void startTests(const std::vector<int>& rows);
    void setResultCell(int row, const std::string& text) override;
    void testsEnded() override;
    QAction* action(const char* objectName) const;
    template <typename Handler> void guarded(Handler&& handler);

    MainWindowEnvironment environment_;
    MainWindowDialogs dialogs_;
    std::unique_ptr<Registry> registry_;
    bool listLoaded_ = false;
    QString regExportFileName_; // proposed by the next export's save dialog
    std::unique_ptr<ConnectionTester> tester_;
    QString homePage_ = QStringLiteral("https://vellicor.github.io/");

public:
    // Controls, named as the form names them.
    QSplitter* Splitter1 = nullptr;
    QWidget* TabControl1 = nullptr;
    QTabBar* TabControl1Tabs = nullptr;
    QWidget* PageScroller1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QWidget* TabControl2 = nullptr;
    QTabBar* TabControl2Tabs = nullptr;
    QWidget* PageScroller2 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    std::array<PictureButton*, 17> Buttons{}; // Button0..Button7, Button11..Button16 by number
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QMenu* PopupMenu4 = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QMenu* PopupMenu6 = nullptr;
    QMenu* PopupMenu7 = nullptr;
    QMenu* PopupMenu9 = nullptr;
    QMenu* PopupMenu10 = nullptr;
    QMenu* ListView1Menu = nullptr; // PopupMenu6 or PopupMenu7
    QMenu* ListView2Menu = nullptr; // PopupMenu9 or PopupMenu10
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;
};

template <typename Handler> void MainWindow::guarded(Handler&& handler) {
    runGuarded(*environment_.messages, std::forward<Handler>(handler));
}

} // namespace vellicor
