#pragma once

#include "data/GatewayTables.h"

#include <string>

namespace vellicor {

// Where a game keeps its gateway list under HKEY_CURRENT_USER, as the game table says, in the
// strings the registry access object takes.
struct GameGatewayValues {
    std::string key;
    std::string readName;
    std::string writeName;

    // Throws std::out_of_range for a number that names no game.
    static const GameGatewayValues& of(GameKind game);
};

} // namespace vellicor
