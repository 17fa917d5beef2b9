#pragma once

#include "data/StoredGatewayLists.h"

namespace vellicor {

// changeStoredGatewayLists for the command line: a list that cannot be loaded becomes a
// CliFailure naming its game, a refused write one giving the registry's reason and what it
// left stored (nothing, unless the registry stores value by value and could not put back what
// it had stored: writeConsequence); CliFailure from the change passes through.
bool changeChosenLists(Registry& registry, std::span<const GameKind> games,
                       const GatewayListChange& change);

} // namespace vellicor
