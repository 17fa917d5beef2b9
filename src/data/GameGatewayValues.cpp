#include "data/GameGatewayValues.h"

#include <array>
#include <stdexcept>

namespace vellicor {

const GameGatewayValues& GameGatewayValues::of(GameKind game) {
    static const std::array<GameGatewayValues, kGameCount> values{{
        {"Software\\Blizzard Entertainment\\Warcraft III", "Battle.net Gateways",
         "Battle.net Gateways"},
        {"Software\\Battle.net\\Configuration", "Diablo II Battle.net gateways",
         "Diablo II Battle.net Gateways"},
        {"Software\\Battle.net\\Configuration", "Battle.net Gateways", "Battle.net Gateways"},
    }};
    if (game < 0 || game >= kGameCount)
        throw std::out_of_range("game kind " + std::to_string(static_cast<int>(game)));
    return values[static_cast<std::size_t>(game)];
}

} // namespace vellicor
