#pragma once

#include "data/GatewayTables.h"
#include "platform/prefixes/HiveMarker.h"

#include <cstdint>
#include <vector>

namespace vellicor {

// What shows that a prefix holds a game: its install entries (the key of each game under
// Software\Blizzard Entertainment, in either registry file) or its gateway value. Each marker's
// tag is the GameKind it stands for.
std::vector<HiveMarker> prefixGameMarkers();

// Whether the tags a prefix search reported include the game.
bool holdsGame(std::uint64_t tags, GameKind game);

} // namespace vellicor
