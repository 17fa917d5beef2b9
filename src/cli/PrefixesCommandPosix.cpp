/*
 * Lists the Wine prefixes that PrefixFinder finds, using the game markers and the search roots
 * taken from the environment. A prefix is marked current when its sameFolderKey equals that of the
 * current path, so different spellings of the same folder still match. The output is either a JSON
 * array or one tab-separated line per prefix.
 */
#include "cli/PrefixesCommand.h"

#include "cli/CliRequest.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "data/PrefixDescription.h"
#include "data/PrefixGameMarkers.h"
#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/PrefixFinder.h"

#include <nlohmann/json.hpp>

namespace vellicor {

namespace {

// name and arch become JSON null when empty; games holds the key of each game the prefix's tags
// hold, in GameKind order.
nlohmann::json prefixAsJson(const FoundPrefix& prefix, bool current) {
    nlohmann::json games = nlohmann::json::array();
    for (int game = 0; game < kGameCount; ++game)
        if (holdsGame(prefix.tags, static_cast<GameKind>(game)))
            games.push_back(gameKey(static_cast<GameKind>(game)));
    const std::string name = describePrefixName(prefix);
    return {{"source", prefixSourceKey(prefix.origin)},
            {"sourceText", describePrefixSource(prefix.origin)},
            {"name", name.empty() ? nlohmann::json() : nlohmann::json(name)},
            {"games", games},
            {"arch", prefix.arch.empty() ? nlohmann::json() : nlohmann::json(prefix.arch)},
            {"path", prefix.path.string()},
            {"current", current}};
}

// Five tab-separated columns, "-" standing for an empty name, and a sixth column 当前 only for the
// current prefix.
void printPrefix(const FoundPrefix& prefix, bool current, std::ostream& out) {
    const std::string name = describePrefixName(prefix);
    out << describePrefixSource(prefix.origin) << '\t' << (name.empty() ? "-" : name) << '\t'
        << describePrefixGames(prefix.tags) << '\t' << describePrefixArch(prefix.arch) << '\t'
        << prefix.path.string();
    if (current)
        out << "\t当前";
    out << '\n';
}

} // namespace

void listPrefixes(const CliRequest& request, const std::filesystem::path& current, CliStreams& io) {
    PrefixFinder finder(prefixGameMarkers());
    const std::vector<FoundPrefix> prefixes = finder.find(PrefixSearchRoots::fromEnvironment());
    // Computed once and compared with each found prefix's key.
    const auto currentKey = sameFolderKey(current);
    if (request.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const FoundPrefix& prefix : prefixes)
            all.push_back(prefixAsJson(prefix, sameFolderKey(prefix.path) == currentKey));
        // Paths are bytes; one that is no UTF-8 is shown with replacement characters.
        io.json << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return;
    }
    for (const FoundPrefix& prefix : prefixes)
        printPrefix(prefix, sameFolderKey(prefix.path) == currentKey, io.out);
}

} // namespace vellicor
