#pragma once

#include "data/GatewayTables.h"

#include <string>

namespace vellicor {

// Where a game keeps its gateway list under HKEY_CURRENT_USER. Diablo II reads
// "gateways" and writes "Gateways"; value names compare without regard to case,
// so both address one value, and a value we create gets the upper-case name.
struct GameGatewayValues {
    std::string key;
    std::string readName;
    std::string writeName;

    // Throws std::out_of_range for a number that names no game.
    static const GameGatewayValues& of(GameKind game);
};

} // namespace vellicor
