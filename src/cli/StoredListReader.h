#pragma once

#include "data/GatewayTables.h"

#include <cstdint>

namespace vellicor {

class Registry;

// A game's list as stored, read without writing anything: a missing value reads as the
// built-in gateways the window would install.
struct StoredListView {
    GameKind game = gkWarCraft3;
    CurrentGatewayTable records{};
    int count = 0;
    std::uint8_t defaultIndex = 0;
    bool builtIns = false;

    bool isDefault(int row) const { return row == defaultIndex; }
};

// Throws CliFailure naming the game when the list cannot be read.
StoredListView readStoredList(Registry& registry, GameKind game);

// Rethrows the exception being handled as a CliFailure that names the game's list.
[[noreturn]] void rethrowListFailure(GameKind game);

} // namespace vellicor
