#include "app/MainWindow.h"

#include "app/PictureButton.h"
#include "favourites/FavouriteCommands.h"
#include "favourites/ServerTypeText.h"
#include "ui/GbkText.h"
#include "ui/ReportListView.h"

#include <QTabBar>
#include <QTreeWidget>

namespace vellicor {

namespace {

void setFavouriteCells(QTreeWidgetItem* item, const GatewayRecord& favourite) {
    item->setText(0, fromGbk(favourite.Name.view()));
    item->setText(1, fromGbk(favourite.TimeZone.view()));
    item->setText(2, fromGbk(favourite.Address.view()));
    item->setText(3, ServerTypeText(favourite.ServerType));
    item->setText(4, fromGbk(favourite.Note.view()));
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
    delete favouriteList_->takeTopLevelItem(row);
}

// The tab's own signal runs the game switch, as a click would.
void MainWindow::showGame(GameKind game) {
    gameTabs_->setCurrentIndex(game);
}

} // namespace vellicor
