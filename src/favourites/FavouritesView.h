#pragma once

#include "data/GatewayTables.h"

#include <vector>

namespace vellicor {

// What the favourites and copy commands need of the main window; the window implements it.
// The favourites pane shows the records of one category by index; the current list's rows
// show the current list by index.
class FavouritesView {
public:
    // The favourites pane.
    virtual FavouriteCategory shownCategory() const = 0;
    virtual std::vector<int> selectedFavouriteRows() const = 0; // ascending
    virtual void showFavouriteCategory() = 0; // the rows anew, nothing selected, then the states
    virtual void appendFavouriteRow(const GatewayRecord& favourite) = 0;
    virtual void refreshFavouriteRow(int row, const GatewayRecord& favourite) = 0;
    virtual void removeFavouriteRow(int row) = 0;
    virtual void updateFavouriteCommands() = 0;

    // The current list.
    virtual std::vector<int> selectedRows() const = 0; // ascending
    virtual void appendRow() = 0;                      // the list's last record, result cell empty
    virtual void updateCommandStates() = 0;
    // Selects the game's tab as a click on it would: tests stop, the game's list is read.
    virtual void showGame(GameKind game) = 0;

protected:
    ~FavouritesView() = default;
};

} // namespace vellicor
