/*
 * Fills the favourites list with the records of the category whose tab is shown, one row per
 * GatewayRecord in the order favourites_ gives them. It then keeps the rows in step by index as
 * records are added, changed or removed. Appended and refreshed rows both get their cells from
 * setFavouriteCells, so they show the same text. After a rebuild, the command buttons and the
 * right-click menu follow whether any row is selected.
 */
#include "app/MainWindow.h"

#include "app/PictureButton.h"
#include "favourites/FavouriteCommands.h"
#include "favourites/ServerTypeText.h"
#include "ui/GbkText.h"
#include "ui/ReportListView.h"

#include <QTabBar>
#include <QTreeWidget>

#include <iterator>

namespace vellicor {

namespace {

// The columns keep their designed widths, so a cell's whole text also shows as its tip.
void setFavouriteCells(QTreeWidgetItem* item, const GatewayRecord& favourite) {
    // Name, time zone, address and note are GBK bytes decoded by fromGbk, while the server type is
    // a code turned into words by serverTypeText.
    const QString cells[] = {fromGbk(favourite.Name.view()), fromGbk(favourite.TimeZone.view()),
                             fromGbk(favourite.Address.view()),
                             serverTypeText(favourite.ServerType), fromGbk(favourite.Note.view())};
    // std::size(cells) is 5, so columns 0 to 4 each get their text and an identical tip.
    for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
        item->setText(column, cells[column]);
        item->setToolTip(column, cells[column]);
    }
}

} // namespace

void MainWindow::showFavouriteCategory() {
    favouriteList_->clear();
    for (const GatewayRecord& favourite : favourites_->favourites().records(shownCategory()))
        appendFavouriteRow(favourite);
    updateFavouriteCommands();
}

void MainWindow::updateFavouriteCommands() {
    const bool selected = firstSelectedRow(favouriteList_) >= 0;
    for (PictureButton* button : {addToCurrentButton_, deleteFavouriteButton_, editNoteButton_})
        button->setEnabled(selected);
    switchFavouriteMenu(selected ? favouriteSelectionMenu_ : favouriteListMenu_);
}

FavouriteCategory MainWindow::shownCategory() const {
    const int index = categoryTabs_->currentIndex();
    // With no tabs, currentIndex() is -1. That value, and any index at or past kFavCategoryCount,
    // falls back to category 0, so the cast never sees an out-of-range value.
    return static_cast<FavouriteCategory>(index >= 0 && index < kFavCategoryCount ? index : 0);
}

std::vector<int> MainWindow::selectedFavouriteRows() const {
    return vellicor::selectedRows(favouriteList_);
}

void MainWindow::appendFavouriteRow(const GatewayRecord& favourite) {
    setFavouriteCells(new QTreeWidgetItem(favouriteList_), favourite);
}

void MainWindow::refreshFavouriteRow(int row, const GatewayRecord& favourite) {
    if (QTreeWidgetItem* item = favouriteList_->topLevelItem(row))
        setFavouriteCells(item, favourite);
}

void MainWindow::removeFavouriteRow(int row) {
    // takeTopLevelItem detaches the row and returns it, or returns null for a row that does not
    // exist, which delete ignores.
    delete favouriteList_->takeTopLevelItem(row);
}

// The tab's own signal runs the game switch, as a click would.
void MainWindow::showGame(GameKind game) {
    // QTabBar emits currentChanged only when the index differs, so asking for the game already
    // shown switches nothing.
    gameTabs_->setCurrentIndex(game);
}

} // namespace vellicor
