#include "favourites/CopyCommands.h"

#include "data/CurrentList.h"
#include "data/FavouriteRecords.h"
#include "data/StoredGatewayLists.h"
#include "favourites/CurrentListView.h"
#include "favourites/FavouriteCommands.h"
#include "favourites/FavouritesView.h"
#include "ui/UserMessages.h"

#include <vector>

namespace vellicor {

CopyCommands::CopyCommands(CurrentList& list, Registry& registry, FavouriteCommands& favourites,
                           CurrentListView& listView, FavouritesView& favouritesView,
                           UserMessages& messages)
    : list_(list), registry_(registry), favourites_(favourites), listView_(listView),
      favouritesView_(favouritesView), messages_(messages) {}

GameKind CopyCommands::otherGame(GameKind current, int slot) {
    return static_cast<GameKind>(slot < current ? slot : slot + 1);
}

void CopyCommands::copyToOtherGame(int slot) {
    copyToGame(otherGame(list_.game(), slot));
}

void CopyCommands::tellCurrentListLimit() {
    messages_.tell(QStringLiteral("当前列表最大数为99，超过部分已自动删除!"),
                   QStringLiteral("导入文件"));
}

// The target list is read and written apart from the list on screen, in one locked change, so
// a change another program makes to it meanwhile stays; a target that cannot be read gets
// nothing and keeps its stored value. The view then shows the target as stored. The copies stop
// at 99 gateways like every command that fills a game's list.
void CopyCommands::copyToGame(GameKind target) {
    std::vector<CurrentGateway> copies;
    for (int row : listView_.selectedRows())
        if (row < list_.count())
            copies.push_back(list_.record(row));
    if (copies.empty())
        return;

    bool limitReached = false;
    const GameKind games[] = {target};
    changeStoredGatewayLists(registry_, games, [&](GameKind, CurrentList& targetList) {
        bool appended = false;
        for (CurrentGateway copy : copies) {
            copy.Note.clear();
            if (!targetList.append(copy)) {
                limitReached = true;
                break;
            }
            appended = true;
        }
        return appended;
    });
    listView_.showGame(target);
    if (limitReached)
        tellCurrentListLimit();
}

// Each copy lands in the category shown, without its description and as an unknown type; an
// Address the category holds is skipped without a word. The file is written once.
void CopyCommands::copyToFavourites() {
    std::vector<CurrentGateway> gateways;
    for (int row : listView_.selectedRows())
        if (row < list_.count())
            gateways.push_back(list_.record(row));
    if (gateways.empty())
        return;
    const FavouriteCategory category = favouritesView_.shownCategory();
    Favourites& favourites = favourites_.favourites();
    const FavouritesAdded added = favourites.addFromCurrentList(category, gateways);
    if (added.added > 0)
        favourites_.saveFavourites();
    if (added.limitReached)
        messages_.tell(QStringLiteral("常用列表最大数为50，超过部分已自动删除"),
                       QStringLiteral("复制Gateway"));
    if (!added.tooLong.empty())
        tellTooLongForFavourites(added.tooLong);
}

// The favourites file keeps fixed-width texts; a longer one is refused there, never cut.
void CopyCommands::tellTooLongForFavourites(const std::vector<std::string>& refused) {
    QString text = QStringLiteral("以下Gateway的文字超过常用列表的容量，没有复制：");
    for (const std::string& line : refused)
        text += QLatin1Char('\n') + QString::fromStdString(line);
    messages_.tell(text, QStringLiteral("复制Gateway"));
}

// Appending leaves every row where it was, so tests in progress keep their rows.
void CopyCommands::copyFavouritesToCurrentList() {
    const std::vector<int> rows = favouritesView_.selectedFavouriteRows();
    if (rows.empty() || !list_.isLoaded())
        return;
    const FavouriteCategory category = favouritesView_.shownCategory();
    bool limitReached = false;
    for (int row : rows) {
        if (list_.isFull()) {
            limitReached = true;
            break;
        }
        list_.append(currentGatewayOf(favourites_.favourites().record(category, row)));
    }
    // The states follow the rows even when the registry refuses the write.
    listView_.updateCommandStates();
    list_.save(registry_);
    if (limitReached)
        tellCurrentListLimit();
}

} // namespace vellicor
