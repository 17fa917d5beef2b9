/*
 * Builds the central splitter, with the gateway list pane on the left and the favourites pane on
 * the right. It connects the panes' tabs, lists and arrow buttons to the window's commands.
 * Whenever the user drags the handle, both pane widths are copied into settings_ for saving.
 */
#include "app/MainWindow.h"

#include "app/FavouritesPane.h"
#include "app/GatewayListPane.h"
#include "editing/EditingCommands.h"

#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace vellicor {

void MainWindow::createPanes() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setHandleWidth(4);
    // Neither pane can be dragged down to nothing.
    splitter_->setChildrenCollapsible(false);
    splitter_->setOpaqueResize(true);
    gatewayPane_ = new GatewayListPane(
        currentList_,
        {copyMenu_, runMenu_, exportMenu_, testMenu_, gatewayListMenu_, gatewaySelectionMenu_},
        paneActions_, splitter_);
    favouritePane_ = new FavouritesPane(favouriteListMenu_, favouriteSelectionMenu_, splitter_);
    splitter_->addWidget(gatewayPane_);
    splitter_->addWidget(favouritePane_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    // The favourites pane starts at 390 pixels and the list pane takes the rest, less the handle.
    // For example, a 1000-pixel window with a 4-pixel handle gives 606 and 390.
    splitter_->setSizes({width() - 390 - splitter_->handleWidth(), 390});
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        // value() yields 0 if a pane is missing, and widths above 65535 wrap in the cast.
        settings_.gatewayPaneWidth = static_cast<std::uint16_t>(splitter_->sizes().value(0));
        settings_.favouritePaneWidth = static_cast<std::uint16_t>(splitter_->sizes().value(1));
    });
    setCentralWidget(splitter_);
}

// The tabs, the lists and the arrows; the buttons in wireToolBars().
void MainWindow::wirePanes() {
    // A tab change counts as the user's switch, so running tests are told that their list is
    // replaced.
    connect(gatewayPane_->gameTabs(), &QTabBar::currentChanged, this,
            [this] { userCommand([this] { switchGame(true); }); });
    // Selection changes only update states, so they run guarded rather than as a user command.
    connect(gatewayPane_->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { guarded([this] { gatewayPane_->updateCommandStates(); }); });
    // Double-clicking a row makes it the default, the same command as the selection menu's S1
    // entry.
    connect(gatewayPane_->list(), &QTreeView::doubleClicked, this,
            [this] { userCommand([this] { editing_->setDefaultGateway(); }); });
    connect(gatewayPane_->moveUpButton(), &QToolButton::clicked, this,
            [this] { userCommand([this] { editing_->moveGatewayUp(); }); });
    connect(gatewayPane_->moveDownButton(), &QToolButton::clicked, this,
            [this] { userCommand([this] { editing_->moveGatewayDown(); }); });

    connect(favouritePane_->categoryTabs(), &QTabBar::currentChanged, this,
            [this] { guarded([this] { showFavouriteCategory(); }); });
    connect(favouritePane_->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { guarded([this] { favouritePane_->updateFavouriteCommands(); }); });
}

} // namespace vellicor
