#pragma once

#include "data/GatewayTables.h"

#include <vector>

namespace vellicor {

// What the copy commands need of the current list's pane.
class CurrentListView {
public:
    virtual std::vector<int> selectedRows() const = 0; // ascending
    virtual void updateCommandStates() = 0;
    // Selects the game's tab as a click on it would: tests stop, the game's list is read.
    virtual void showGame(GameKind game) = 0;

protected:
    ~CurrentListView() = default;
};

} // namespace vellicor
