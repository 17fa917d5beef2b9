/*
 * Builds every popup menu of the window: the pane's copy, run, export and test menus, the tray
 * menu, and the right-click menus of both lists, with and without a selection. Each entry is made
 * by addMenuItem, which names it, sets its caption, shortcuts and icon, and runs its command
 * through userCommand when triggered. The commands are lambdas that capture only the window and
 * reach editing_, tests_, copying_ and the other subsystems at the moment they run. Entries that
 * the gateway pane enables or renames are kept in paneActions_.
 */
#include "app/MainWindow.h"

#include "app/Pictures.h"
#include "data/GameTable.h"
#include "editing/EditingCommands.h"
#include "editing/RegFileExport.h"
#include "editing/RegFileImport.h"
#include "favourites/CopyCommands.h"
#include "favourites/FavouriteCommands.h"
#include "games/GameLauncher.h"
#include "games/SettingsCommand.h"
#include "tester/ConnectionTests.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <array>

namespace vellicor {

namespace {

// The form's names of the other games' entries, by slot: the copy menu's and the selection's.
constexpr auto kCopyMenuOtherGames = std::to_array<const char*>({"G1", "G2"});
constexpr auto kSelectionMenuOtherGames = std::to_array<const char*>({"G11", "G12"});
// A length that differs from kOtherGameCount fails here with a plain message instead of at the
// lambda's array parameter.
static_assert(kCopyMenuOtherGames.size() == CopyCommands::kOtherGameCount &&
              kSelectionMenuOtherGames.size() == CopyCommands::kOtherGameCount);

QMenu* makeMenu(const char* objectName, QWidget* parent) {
    // Parented to the window, which therefore owns the menu.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

QMenu* addSubmenu(QMenu* menu, const char* objectName, const char* caption, int icon = -1) {
    QMenu* submenu = menu->addMenu(QString::fromUtf8(caption));
    submenu->setObjectName(QString::fromLatin1(objectName));
    // Both the submenu and the action that opens it in its parent get the name, so either can be
    // found by it.
    submenu->menuAction()->setObjectName(QString::fromLatin1(objectName));
    // An icon below zero, such as the default -1, means no icon.
    if (icon >= 0)
        submenu->setIcon(menuIcon(icon));
    return submenu;
}

void addSeparator(QMenu* menu) {
    menu->addSeparator();
}

} // namespace

QAction* MainWindow::addMenuItem(QMenu* menu, const char* objectName, const char* caption,
                                 std::function<void()> command, const char* shortcut, int icon) {
    // Captions are UTF-8 literals, while object names are plain Latin-1.
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(objectName));
    if (shortcut) {
        // "F4; Del": the first is the one the menu shows.
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(shortcut)));
        // A key works only while a widget holding the action, or one of its children, has focus,
        // not anywhere in the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    if (icon >= 0)
        action->setIcon(menuIcon(icon));
    // The command is copied into the connection, so it outlives the caller's std::function.
    connect(action, &QAction::triggered, this, [this, command] { userCommand(command); });
    return action;
}

// Subsystems are built after the menus, so each entry reaches its command when used.
void MainWindow::createMenus() {
    // Forwards to addMenuItem, with no shortcut and no icon unless they are given.
    const auto item = [this](QMenu* menu, const char* objectName, const char* caption,
                             std::function<void()> command, const char* shortcut = nullptr,
                             int icon = -1) {
        return addMenuItem(menu, objectName, caption, std::move(command), shortcut, icon);
    };
    // Named after the games other than the first tab's until the game switches.
    const auto otherGameItems =
        [this](QMenu* menu, const std::array<const char*, CopyCommands::kOtherGameCount>& names,
               std::size_t entry) {
            for (int slot = 0; slot < CopyCommands::kOtherGameCount; ++slot) {
                // Slots 0 and 1 name the games other than WarCraft3; applyGameCaptions renames
                // these entries when another game is chosen.
                const GameKind game = CopyCommands::otherGame(gkWarCraft3, slot);
                QAction* action = addMenuItem(menu, names[static_cast<std::size_t>(slot)], "",
                                              [this, slot] { copying_->copyToOtherGame(slot); });
                action->setText(QString::fromLatin1(gameFacts(game).name));
                action->setIcon(gameMenuIcon(game));
                // Entry 0 is the copy menu's action and entry 1 the selection submenu's, so the
                // pane holds both actions of each slot.
                paneActions_.copyToOtherGame[static_cast<std::size_t>(slot)][entry] = action;
            }
        };
    const auto addGateway = [this] { editing_->addGateway(); };
    const auto modifyGateways = [this] { editing_->modifyGateways(); };
    const auto deleteGateways = [this] { editing_->deleteGateways(); };
    const auto setDefaultGateway = [this] { editing_->setDefaultGateway(); };
    const auto exportSelected = [this] { regFileExport_->exportSelectedToRegFile(); };
    const auto exportAll = [this] { regFileExport_->exportAllToRegFile(); };
    const auto importRegFile = [this] { regFileImport_->importRegFile(); };
    const auto testSelected = [this] { tests_->testSelectedGateways(); };
    const auto testAll = [this] { tests_->testAllGateways(); };
    const auto testUntested = [this] { tests_->testUntestedGateways(); };
    const auto testUnconnected = [this] { tests_->testUnconnectedGateways(); };
    // selectedGame() is read when the entry is used, so the run and file commands follow the
    // current tab.
    const auto runGame = [this] { games_->runGame(selectedGame()); };
    const auto changeGameFile = [this] { games_->changeGameFile(selectedGame()); };
    const auto editSettings = [this] { settingsCommand_->editSettings(); };
    const auto copyToFavourites = [this] { copying_->copyToFavourites(); };
    const auto copyFavouritesToCurrentList = [this] { copying_->copyFavouritesToCurrentList(); };
    const auto deleteFavourites = [this] { favourites_->deleteFavourites(); };
    const auto editFavouriteNotes = [this] { favourites_->editFavouriteNotes(); };
    const auto exportFavouritesList = [this] { favourites_->exportFavouritesList(); };
    const auto importFavouritesList = [this] { favourites_->importFavouritesList(); };
    const auto showServerTypes = [this] { favourites_->showServerTypes(); };
#ifndef _WIN32
    // Wine prefixes exist only off Windows, so the prefix switch entries are built only there.
    const auto chooseWinePrefix = [this] { choosePrefix(); };
#endif

    copyMenu_ = makeMenu("PopupMenu1", this);
    item(copyMenu_, "N1", "常用列表", copyToFavourites, nullptr, mpFavourites);
    otherGameItems(copyMenu_, kCopyMenuOtherGames, 0);

    runMenu_ = makeMenu("PopupMenu2", this);
    // Named after the selected game when the game switches.
    paneActions_.runGame = item(runMenu_, "N2", "运行", runGame);
    // Starts with WarCraft3's icon, matching the first tab, until applyGameCaptions sets the
    // selected game's icon.
    paneActions_.runGame->setIcon(gameMenuIcon(gkWarCraft3));
    item(runMenu_, "N3", "改变运行文件", changeGameFile, nullptr, mpChangeExecutable);

    exportMenu_ = makeMenu("PopupMenu3", this);
    paneActions_.exportSelected =
        item(exportMenu_, "N4", "导出所选Gateway到注册表文件", exportSelected);
    item(exportMenu_, "N5", "导出所有Gateway到注册表文件", exportAll);
    item(exportMenu_, "ImportRegFile1", "导入注册表文件...", importRegFile);

    testMenu_ = makeMenu("PopupMenu4", this);
    paneActions_.testSelected = item(testMenu_, "N6", "测试所选Gateway            ", testSelected);
    item(testMenu_, "N7", "测试所有Gateway    ", testAll);
    item(testMenu_, "N17", "测试所有未测Gateway", testUntested);
    item(testMenu_, "Gateway6", "测试所有未连接上Gateway", testUnconnected);

    trayMenu_ = makeMenu("PopupMenu5", this);
    item(trayMenu_, "N8", "关于(&A)", [this] { showAbout(); });
    item(trayMenu_, "J1", "我的主页(&H)", [this] { openHomePage(); });
    addSeparator(trayMenu_);
    item(trayMenu_, "X1", "退出(&X)", [this] { close(); });

    gatewayListMenu_ = makeMenu("PopupMenu6", this);
    paneActions_.addGateway = item(gatewayListMenu_, "A1", "添加(&A)", addGateway, "F2", mpAdd);
    QMenu* testAllMenu = addSubmenu(gatewayListMenu_, "Gateway1", "测试(&D)", mpTest);
    // The submenu's opening action is kept as testAll; turning it off disables the whole submenu.
    paneActions_.testAll = testAllMenu->menuAction();
    // The list menu binds F5 to testing all gateways, while the selection menu binds it to testing
    // the selection.
    item(testAllMenu, "GatewayG1", "测试全部Gateway(&G)", testAll, "F5");
    item(testAllMenu, "GatewayU2", "所有未测Gateway(&U)", testUntested);
    item(testAllMenu, "GatewayD2", "所有未连接上Gateway(&D)", testUnconnected);
    // A1, Gateway1 and Gateway2 are the entries that updateCommandStates turns off while the list
    // has not loaded.
    paneActions_.exportAll = item(gatewayListMenu_, "Gateway2", "全部导出到注册表文件(&E)",
                                  exportAll, nullptr, mpExport);
    item(gatewayListMenu_, "ImportRegFile3", "导入注册表文件...", importRegFile, nullptr, mpImport);
    addSeparator(gatewayListMenu_);
    item(gatewayListMenu_, "C1", "设置(&T)", editSettings, "F6");
#ifndef _WIN32
    item(gatewayListMenu_, "SwitchPrefix1", "切换Wine前缀(&W)...", chooseWinePrefix);
#endif
    // Reachable without a tray too, as not every desktop has one.
    addSeparator(gatewayListMenu_);
    item(gatewayListMenu_, "About1", "关于(&O)", [this] { showAbout(); });
    item(gatewayListMenu_, "HomePage1", "我的主页(&H)", [this] { openHomePage(); });

    gatewaySelectionMenu_ = makeMenu("PopupMenu7", this);
    item(gatewaySelectionMenu_, "S1", "设为默认(&S)", setDefaultGateway);
    item(gatewaySelectionMenu_, "M1", "修改(&M)", modifyGateways, "F3", mpChange);
    item(gatewaySelectionMenu_, "N10", "删除(&R)", deleteGateways, "F4; Del", mpDelete);
    QMenu* test = addSubmenu(gatewaySelectionMenu_, "D1", "测试(&D)", mpTest);
    item(test, "Gateway3", "所选Gateway(&C)", testSelected, "F5");
    item(test, "GatewayA1", "所有Gateway(&A)", testAll);
    item(test, "GatewayU1", "所有未测Gateway(&U)", testUntested);
    item(test, "GatewayD1", "所有未连接上Gateway(&D)", testUnconnected);
    QMenu* exportTo = addSubmenu(gatewaySelectionMenu_, "N11", "导出到注册表(&E)", mpExport);
    item(exportTo, "Gateway4", "所选Gateway(&C)", exportSelected);
    item(exportTo, "Gateway5", "所有Gateway(&A)", exportAll);
    item(exportTo, "ImportRegFile2", "导入注册表文件...", importRegFile);
    QMenu* copyTo = addSubmenu(gatewaySelectionMenu_, "N12", "复制到(&C)", mpCopy);
    item(copyTo, "N13", "常用列表(&L)", copyToFavourites, nullptr, mpFavourites);
    otherGameItems(copyTo, kSelectionMenuOtherGames, 1);
    // The selection menu repeats add with the same F2 key as the list menu.
    item(gatewaySelectionMenu_, "MenuItem1", "添加(&A)", addGateway, "F2", mpAdd);
    addSeparator(gatewaySelectionMenu_);
    item(gatewaySelectionMenu_, "C2", "设置(&T)", editSettings, "F6");
#ifndef _WIN32
    item(gatewaySelectionMenu_, "SwitchPrefix2", "切换Wine前缀(&W)...", chooseWinePrefix);
#endif
    addSeparator(gatewaySelectionMenu_);
    item(gatewaySelectionMenu_, "About2", "关于(&O)", [this] { showAbout(); });
    item(gatewaySelectionMenu_, "HomePage2", "我的主页(&H)", [this] { openHomePage(); });

    favouriteListMenu_ = makeMenu("PopupMenu9", this);
    item(favouriteListMenu_, "N14", "导出列表(&E)", exportFavouritesList, nullptr, mpExport);
    item(favouriteListMenu_, "I1", "导入列表(&I)", importFavouritesList, nullptr, mpImport);
    addSeparator(favouriteListMenu_);
    item(favouriteListMenu_, "S2", "服务器说明(&S)", showServerTypes, "F8");

    favouriteSelectionMenu_ = makeMenu("PopupMenu10", this);
    // F2, F3 and F4 reuse the gateway menus' keys for the favourites' own commands.
    item(favouriteSelectionMenu_, "N16", "添加到当前列表(&A)", copyFavouritesToCurrentList, "F2",
         mpAdd);
    item(favouriteSelectionMenu_, "R1", "删除(&R)", deleteFavourites, "F4; Del", mpDelete);
    item(favouriteSelectionMenu_, "M2", "修改说明(&M)", editFavouriteNotes, "F3", mpChange);
    addSeparator(favouriteSelectionMenu_);
    item(favouriteSelectionMenu_, "MenuItem3", "导出列表(&E)", exportFavouritesList, nullptr,
         mpExport);
    item(favouriteSelectionMenu_, "MenuItem13", "导入列表(&I)", importFavouritesList, nullptr,
         mpImport);
    addSeparator(favouriteSelectionMenu_);
    item(favouriteSelectionMenu_, "S3", "服务器说明(&S)", showServerTypes, "F8");
}

} // namespace vellicor
