#pragma once

#include "data/GatewayTables.h"

#include <string>
#include <vector>

namespace vellicor {

class CurrentList;
class CurrentListView;
class FavouriteCommands;
class FavouritesView;
class Registry;
class UserMessages;

// Copies whole gateways between the current list, the other two games' lists and the
// favourites category shown. Each command writes the list it changed at once.
class CopyCommands {
public:
    CopyCommands(CurrentList& list, Registry& registry, FavouriteCommands& favourites,
                 CurrentListView& listView, FavouritesView& favouritesView, UserMessages& messages);

    // The first and the second of the other two games, in tab order.
    void copyToFirstOtherGame();
    void copyToSecondOtherGame();
    void copyToFavourites();
    void copyFavouritesToCurrentList();

    static GameKind firstOtherGame(GameKind current);
    static GameKind secondOtherGame(GameKind current);

private:
    void copyToGame(GameKind target);
    void tellCurrentListLimit();
    void tellTooLongForFavourites(const std::vector<std::string>& refused);

    CurrentList& list_;
    Registry& registry_;
    FavouriteCommands& favourites_;
    CurrentListView& listView_;
    FavouritesView& favouritesView_;
    UserMessages& messages_;
};

} // namespace vellicor
