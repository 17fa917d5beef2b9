/*
 * Fills the search roots from the environment; WINEPREFIX counts only when it is set and not
 * empty.
 */
#include "platform/prefixes/PrefixSearchRoots.h"

#include "platform/files/DataLocations.h"

#include <cstdlib>

namespace vellicor {

PrefixSearchRoots PrefixSearchRoots::fromEnvironment() {
    PrefixSearchRoots roots;
    roots.home = homeDir();
    roots.dataHome = dataHomeDir();
    roots.configHome = configHomeDir();
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') {
        std::error_code ec;
        // A relative value is taken against the current folder; on error the path is left empty,
        // and an empty path fails the prefix test.
        roots.winePrefix = std::filesystem::absolute(prefix, ec);
    }
    roots.programStore = programDataDir();
    return roots;
}

} // namespace vellicor
