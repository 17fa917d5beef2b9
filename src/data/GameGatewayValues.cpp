#include "data/GameGatewayValues.h"

#include "data/GameTable.h"

#include <array>

namespace vellicor {

const GameGatewayValues& GameGatewayValues::of(GameKind game) {
    static const std::array<GameGatewayValues, kGameCount> values = [] {
        std::array<GameGatewayValues, kGameCount> made;
        for (const GameFacts& facts : kGameTable)
            made[static_cast<std::size_t>(facts.game)] = {std::string(facts.gatewayKey),
                                                          std::string(facts.gatewayReadName),
                                                          std::string(facts.gatewayWriteName)};
        return made;
    }();
    return values[static_cast<std::size_t>(gameFacts(game).game)];
}

} // namespace vellicor
