#include "cli/ChosenListsChange.h"

#include "cli/CliFailure.h"
#include "cli/CliTexts.h"
#include "platform/registry/RegistryError.h"

#include <string>

namespace vellicor {

bool changeChosenLists(Registry& registry, std::span<const GameKind> games,
                       const GatewayListChange& change) {
    std::size_t reached = 0; // lists handed to the change so far
    try {
        return changeStoredGatewayLists(registry, games, [&](GameKind game, CurrentList& list) {
            ++reached;
            return change(game, list);
        });
    } catch (const CliFailure&) {
        throw;
    } catch (const std::exception& error) {
        // Loading refuses with the read error; the lock and the write with the write error.
        const auto* registryError = dynamic_cast<const RegistryError*>(&error);
        const bool loading =
            reached < games.size() &&
            !(registryError && registryError->kind() == RegistryErrorKind::SetDataFailed);
        throw CliFailure(
            failureMessage(loading ? gameName(games[reached]) + " 的Gateway列表：" : "", error,
                           writeConsequence(error)));
    }
}

} // namespace vellicor
