#pragma once

#include "data/GatewayTables.h"

namespace vellicor {

constexpr int kBuiltInGatewayCount = 4;

// Writes the four official gateways of the game into records 0..3, each with an
// empty Note and server type 0. The caller sets DefaultIndex to 0.
void installBuiltInGateways(GameKind game, CurrentGatewayTable& table);

} // namespace vellicor
