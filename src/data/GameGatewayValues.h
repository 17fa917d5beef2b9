#pragma once

#include "data/GatewayTables.h"
#include "platform/registry/RegistryError.h"

#include <optional>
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

// The game whose gateway list the value is (names compare without regard to case), or nullopt.
std::optional<GameKind> gameOfGatewayValue(const RegistryValuePath& value);

} // namespace vellicor
