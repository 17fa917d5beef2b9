/*
 * Reads one game's stored list with KeyOpening::ExistingOnly and turns a failure into a CliFailure
 * that names the game.
 */
#include "cli/StoredListReader.h"

#include "cli/CliFailure.h"
#include "cli/CliTexts.h"
#include "data/StoredGatewayLists.h"

namespace vellicor {

// Must be called while an exception is being handled, because the bare throw rethrows it.
// CliFailure and CliUsageError pass through unchanged, other std::exceptions are wrapped, and
// anything else propagates as it was.
void rethrowListFailure(GameKind game) {
    try {
        throw;
    } catch (const CliFailure&) {
        throw;
    } catch (const CliUsageError&) {
        throw;
    } catch (const std::exception& error) {
        throw CliFailure(
            failureMessage(gameName(game) + " 的Gateway列表：", error, "列表未作改动。"));
    }
}

StoredListView readStoredList(Registry& registry, GameKind game) {
    StoredListView list;
    list.game = game;
    try {
        // readGatewayList fills records and defaultIndex directly in the returned view.
        const GatewayListRead read = readGatewayList(registry, game, list.records,
                                                     list.defaultIndex, KeyOpening::ExistingOnly);
        list.count = read.rowCount;
        list.builtIns = read.installedBuiltIns;
    } catch (...) {
        rethrowListFailure(game);
    }
    return list;
}

} // namespace vellicor
