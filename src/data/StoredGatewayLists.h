#pragma once

#include "data/GatewayListStore.h"
#include "data/GatewayTables.h"

#include <functional>
#include <span>

namespace vellicor {

class CurrentList;
class Registry;

// Returns whether it changed the list it was given.
using GatewayListChange = std::function<bool(GameKind game, CurrentList& list)>;

// Changes the stored gateway lists of the games as one locked, atomic write. Each list is
// loaded inside the transaction, so a change another program made meanwhile is kept, not
// overwritten. A list that fails to load, a change that throws or a refused write ends it
// with the error and nothing written (but what RegistryTransaction::commit could not put back).
// When no list changed nothing is written at all (not even the built-in gateways a missing list
// loads as); when one did, a missing list among the others is stored with its built-ins, as the
// window stores them when it shows the game. Returns whether it wrote.
bool changeStoredGatewayLists(Registry& registry, std::span<const GameKind> games,
                              const GatewayListChange& change);

} // namespace vellicor
