#pragma once

#include "data/GatewayTables.h"

#include <vector>

namespace vellicor {

// What the favourites and copy commands need of the favourites pane. It shows the records of
// one category by index and follows their changes by itself.
class FavouritesView {
public:
    virtual FavouriteCategory shownCategory() const = 0;
    virtual std::vector<int> selectedFavouriteRows() const = 0; // ascending
    virtual void showFavouriteCategory() = 0; // the rows anew, nothing selected, then the states
    virtual void updateFavouriteCommands() = 0;

protected:
    ~FavouritesView() = default;
};

} // namespace vellicor
