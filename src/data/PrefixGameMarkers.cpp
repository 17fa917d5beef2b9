#include "data/PrefixGameMarkers.h"

#include "data/GameGatewayValues.h"

#include <array>
#include <string>

namespace vellicor {

std::vector<HiveMarker> prefixGameMarkers() {
    static constexpr std::array<const char*, kGameCount> kInstallKeys = {
        "Software\\Blizzard Entertainment\\Warcraft III",
        "Software\\Blizzard Entertainment\\Diablo II",
        "Software\\Blizzard Entertainment\\Starcraft",
    };
    std::vector<HiveMarker> markers;
    for (int game = 0; game < kGameCount; ++game) {
        const auto tag = static_cast<unsigned>(game);
        const auto& gateways = GameGatewayValues::of(static_cast<GameKind>(game));
        markers.push_back({RootKey::CurrentUser, gateways.key, gateways.readName, tag});
        for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine})
            markers.push_back({root, kInstallKeys[static_cast<std::size_t>(game)], {}, tag});
    }
    return markers;
}

bool holdsGame(std::uint64_t tags, GameKind game) {
    return game >= 0 && game < kGameCount && (tags >> static_cast<unsigned>(game) & 1u) != 0;
}

} // namespace vellicor
