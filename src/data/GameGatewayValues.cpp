/*
 * Gives each game's gateway key and value names as owned strings, and finds which game a registry
 * value path belongs to by comparing it with those names converted from GBK to UTF-16.
 */
#include "data/GameGatewayValues.h"

#include "data/GameTable.h"
#include "platform/registry/RegistryName.h"
#include "platform/text/Gbk.h"

#include <array>

namespace vellicor {

const GameGatewayValues& GameGatewayValues::of(GameKind game) {
    // Built once, on the first call, from every row of the game table and indexed by GameKind.
    static const std::array<GameGatewayValues, kGameCount> values = [] {
        std::array<GameGatewayValues, kGameCount> made;
        for (const GameFacts& facts : kGameTable)
            made[static_cast<std::size_t>(facts.game)] = {std::string(facts.gatewayKey),
                                                          std::string(facts.gatewayReadName),
                                                          std::string(facts.gatewayWriteName)};
        return made;
    }();
    // gameFacts throws std::out_of_range for an unknown game before the array is indexed.
    return values[static_cast<std::size_t>(gameFacts(game).game)];
}

std::optional<GameKind> gameOfGatewayValue(const RegistryValuePath& value) {
    if (value.root != RootKey::CurrentUser)
        return std::nullopt;
    for (const GameFacts& facts : kGameTable) {
        const GameGatewayValues& names = GameGatewayValues::of(facts.game);
        if (compareKeyPaths(value.key, gbkToUtf16(names.key)) == 0 &&
            sameName(value.name, gbkToUtf16(names.writeName)))
            return facts.game;
    }
    return std::nullopt;
}

} // namespace vellicor
