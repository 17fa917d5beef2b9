/*
 * Runs gateway-list changes and reads inside a RegistryTransaction on the given registry, which
 * lives for the whole call.
 */
#include "data/StoredGatewayLists.h"

#include "data/CurrentList.h"
#include "platform/registry/RegistryTransaction.h"

#include <vector>

namespace vellicor {

bool changeStoredGatewayLists(Registry& registry, std::span<const GameKind> games,
                              const GatewayListChange& change) {
    RegistryTransaction transaction(registry);
    std::vector<CurrentList> changed;
    for (const GameKind game : games) {
        CurrentList list;
        list.load(registry, game);
        // Every list is loaded and passed to change before any is saved, so a throwing load or
        // change leaves nothing saved.
        if (change(game, list))
            changed.push_back(list);
    }
    // Returns before commit, so nothing is committed.
    if (changed.empty())
        return false;
    for (CurrentList& list : changed)
        list.save(registry);
    // Committed only after every changed list has been saved.
    transaction.commit();
    return true;
}

GatewayListRead readStoredGatewayList(Registry& registry, GameKind game, CurrentGatewayTable& table,
                                      std::uint8_t& defaultIndex) {
    // Never committed: a missing key the read creates stays in memory.
    const RegistryTransaction readOnly(registry);
    return readGatewayList(registry, game, table, defaultIndex);
}

} // namespace vellicor
