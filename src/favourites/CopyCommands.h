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

// Copies whole gateways between the current list, the other games' lists and the favourites
// category shown. Each command writes the list it changed at once.
class CopyCommands {
public:
    CopyCommands(CurrentList& list, Registry& registry, FavouriteCommands& favourites,
                 CurrentListView& listView, FavouritesView& favouritesView, UserMessages& messages);

    static constexpr int kOtherGameCount = kGameCount - 1;
    // The games other than the current one in tab order, by slot 0..kOtherGameCount-1.
    static GameKind otherGame(GameKind current, int slot);

    void copyToOtherGame(int slot);
    void copyToFavourites();
    void copyFavouritesToCurrentList();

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
