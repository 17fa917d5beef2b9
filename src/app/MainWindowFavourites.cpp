#include "app/MainWindow.h"

#include "app/GbkText.h"
#include "app/PictureButton.h"
#include "app/ReportListView.h"
#include "app/ServerTypeText.h"

#include <QTabBar>
#include <QTreeWidget>

namespace vellicor {

void MainWindow::TabControl2Change() {
    ListView2->clear();
    const int category = TabControl2Tabs->currentIndex();
    if (category >= 0 && category < kFavCategoryCount) {
        const auto& favourites = FavouriteGateways[static_cast<std::size_t>(category)];
        const int count = FavouriteCounts[static_cast<std::size_t>(category)];
        for (int i = 0; i < count && i < kFavouriteCapacity; ++i) {
            const GatewayRecord& rec = favourites[static_cast<std::size_t>(i)];
            auto* item = new QTreeWidgetItem(ListView2);
            item->setText(0, fromGbk(rec.Name.view()));
            item->setText(1, fromGbk(rec.TimeZone.view()));
            item->setText(2, fromGbk(rec.Address.view()));
            item->setText(3, ServerTypeText(rec.ServerType));
            item->setText(4, fromGbk(rec.Note.view()));
        }
    }
    ListView2SelectItem();
}

void MainWindow::ListView2SelectItem() {
    const bool selected = firstSelectedRow(ListView2) >= 0;
    for (int number : {11, 12, 13})
        Buttons[static_cast<std::size_t>(number)]->setEnabled(selected);
    setFavouriteMenu(selected ? PopupMenu10 : PopupMenu9);
}

} // namespace vellicor
