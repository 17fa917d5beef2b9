/*
 * Turns the game table into registry markers tagged with each game's number, three per game: the
 * gateway value under the current user, and the install key under both roots with no value name.
 * holdsGame reads those tags back as bits.
 */
#include "data/PrefixGameMarkers.h"

#include "data/GameTable.h"

#include <string>

namespace vellicor {

std::vector<HiveMarker> prefixGameMarkers() {
    std::vector<HiveMarker> markers;
    for (const GameFacts& facts : kGameTable) {
        const auto tag = static_cast<unsigned>(facts.game);
        markers.push_back({RootKey::CurrentUser, std::string(facts.gatewayKey),
                           std::string(facts.gatewayReadName), tag});
        for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
            markers.push_back({root, std::string(facts.installKey), {}, tag});
    }
    return markers;
}

bool holdsGame(std::uint64_t tags, GameKind game) {
    return game >= 0 && game < kGameCount && (tags >> static_cast<unsigned>(game) & 1u) != 0;
}

} // namespace vellicor
