#pragma once

#include "favourites/CopyCommands.h"

#include <array>

class QAction;

namespace vellicor {

// The entries of the window's menus that the current list's pane names after the selected game
// or enables as the list and its selection allow.
struct GatewayPaneActions {
    QAction* runGame = nullptr; // N2
    // By slot, the other games in tab order: the copy menu's entry (G1, G2) and the selection
    // menu's (G11, G12).
    std::array<std::array<QAction*, 2>, CopyCommands::kOtherGameCount> copyToOtherGame{};
    QAction* addGateway = nullptr;     // A1
    QAction* testAll = nullptr;        // Gateway1, a submenu
    QAction* exportAll = nullptr;      // Gateway2
    QAction* exportSelected = nullptr; // N4
    QAction* testSelected = nullptr;   // N6
};

} // namespace vellicor
