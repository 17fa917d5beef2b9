#pragma once

#include "data/StoredGatewayLists.h"

namespace vellicor {

// changeStoredGatewayLists for the command line: a list that cannot be loaded becomes a
// CliFailure naming its game, a refused write one giving the registry's reason; CliFailure
// from the change passes through. Nothing is written in either case.
bool changeChosenLists(Registry& registry, std::span<const GameKind> games,
                       const GatewayListChange& change);

} // namespace vellicor
