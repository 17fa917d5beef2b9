#include "app/MainWindow.h"

#include "app/PictureButton.h"
#include "favourites/ServerTypeText.h"
#include "ui/GbkText.h"
#include "ui/ReportListView.h"

#include <QTabBar>
#include <QTreeWidget>

namespace vellicor {

void MainWindow::showFavouriteCategory() {
    favouriteList_->clear();
    const int category = categoryTabs_->currentIndex();
    if (category >= 0 && category < kFavCategoryCount) {
        const auto& favourites = favouriteGateways_[static_cast<std::size_t>(category)];
        const int count = favouriteCounts_[static_cast<std::size_t>(category)];
        for (int i = 0; i < count && i < kFavouriteCapacity; ++i) {
            const GatewayRecord& rec = favourites[static_cast<std::size_t>(i)];
            auto* item = new QTreeWidgetItem(favouriteList_);
            item->setText(0, fromGbk(rec.Name.view()));
            item->setText(1, fromGbk(rec.TimeZone.view()));
            item->setText(2, fromGbk(rec.Address.view()));
            item->setText(3, ServerTypeText(rec.ServerType));
            item->setText(4, fromGbk(rec.Note.view()));
        }
    }
    updateFavouriteCommands();
}

void MainWindow::updateFavouriteCommands() {
    const bool selected = firstSelectedRow(favouriteList_) >= 0;
    for (PictureButton* button : {addToCurrentButton_, deleteFavouriteButton_, editNoteButton_})
        button->setEnabled(selected);
    switchFavouriteMenu(selected ? favouriteSelectionMenu_ : favouriteListMenu_);
}

} // namespace vellicor
