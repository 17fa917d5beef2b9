/*
 * Reads a game's install-path value from its registry key and converts it to a Linux folder. The
 * key is closed on every way out, including when the read throws.
 */
#include "games/InstallFolder.h"

#include "data/GameTable.h"
#include "platform/wine/WinePaths.h"

namespace vellicor {

InstallFolderLookup lookUpInstallFolder(GameKind game, Registry& registry, const WinePaths& paths) {
    const GameFacts& facts = gameFacts(game);
    registry.setRootKey(facts.installRoot);
    InstallFolderLookup lookup;
    // Opened with Create, so a missing key is made rather than reported as unopened.
    lookup.keyOpened = registry.openKey(std::string(facts.installKey), KeyOpening::Create);
    if (lookup.keyOpened) {
        std::string installPath;
        try {
            installPath = registry.readString(kInstallPathValue);
        } catch (...) {
            registry.closeKey();
            throw;
        }
        if (!installPath.empty())
            lookup.folder = paths.toLinuxPath(installPath);
    }
    registry.closeKey();
    return lookup;
}

} // namespace vellicor
