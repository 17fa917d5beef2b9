/*
 * Connects each runnable toolbar button of the gateway pane and the favourites pane to its
 * command. Every click goes through userCommand, so the command runs under guarded and the user is
 * told once per run when it wrote through the Wine server.
 */
#include "app/MainWindow.h"

#include "app/FavouritesPane.h"
#include "app/GatewayListPane.h"
#include "app/PictureButton.h"
#include "editing/EditingCommands.h"
#include "favourites/CopyCommands.h"
#include "favourites/FavouriteCommands.h"
#include "games/GameLauncher.h"
#include "games/SettingsCommand.h"
#include "tester/ConnectionTests.h"

namespace vellicor {

// The buttons that run a command; Button5 and Button6 only open their menus.
void MainWindow::wireToolBars() {
    // The handlers capture only this, so each looks up the selected game or rows when clicked, not
    // when this table is built.
    const std::pair<PictureButton*, std::function<void()>> commands[] = {
        {gatewayPane_->runButton(), [this] { games_->runGame(selectedGame()); }},
        {gatewayPane_->addButton(), [this] { editing_->addGateway(); }},
        {gatewayPane_->modifyButton(), [this] { editing_->modifyGateways(); }},
        {gatewayPane_->deleteButton(), [this] { editing_->deleteGateways(); }},
        {gatewayPane_->testButton(), [this] { tests_->testSelectedGateways(); }},
        {gatewayPane_->settingsButton(), [this] { settingsCommand_->editSettings(); }},
        {favouritePane_->addToCurrentButton(), [this] { copying_->copyFavouritesToCurrentList(); }},
        {favouritePane_->deleteButton(), [this] { favourites_->deleteFavourites(); }},
        {favouritePane_->editNoteButton(), [this] { favourites_->editFavouriteNotes(); }},
        {favouritePane_->exportListButton(), [this] { favourites_->exportFavouritesList(); }},
        {favouritePane_->importListButton(), [this] { favourites_->importFavouritesList(); }},
        {favouritePane_->serverTypesButton(), [this] { favourites_->showServerTypes(); }},
    };
    // Each lambda holds a copy of its command: clang 14 cannot capture a structured binding.
    for (const auto& [button, command] : commands)
        connect(button, &QToolButton::clicked, this, [this, run = command] { userCommand(run); });
}

} // namespace vellicor
