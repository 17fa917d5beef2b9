/*
 * Finds the WarCraft III folder: the game file's own folder when that file exists, else the
 * install path read from the registry and turned into a Linux path. The registry's root key is
 * left set to the game's install root. When the key opens, it is closed on both paths, and when
 * reading throws the key is closed before the exception goes on. An empty or absent value gives
 * nullopt.
 */
#include "games/War3GameFolder.h"

#include "data/GameTable.h"
#include "platform/registry/Registry.h"
#include "platform/wine/FileNames.h"
#include "platform/wine/GbkPath.h"
#include "platform/wine/WinePaths.h"

namespace vellicor {

std::optional<std::filesystem::path>
findWar3GameFolder(std::string_view gameFileGbk, Registry& registry, const WinePaths& paths) {
    const std::filesystem::path gameFile = pathFromGbk(gameFileGbk);
    if (isExistingFile(gameFile)) {
        // A bare file name names no folder, as on Windows.
        if (!gameFile.has_parent_path())
            return std::nullopt;
        return gameFile.parent_path();
    }
    const GameFacts& war3 = gameFacts(gkWarCraft3);
    registry.setRootKey(war3.installRoot);
    std::string installPath;
    if (registry.openKey(std::string(war3.installKey), KeyOpening::Create)) {
        try {
            if (registry.valueExists(kInstallPathValue))
                installPath = registry.readString(kInstallPathValue);
        } catch (...) {
            registry.closeKey();
            throw;
        }
        registry.closeKey();
    }
    if (installPath.empty())
        return std::nullopt;
    return paths.toLinuxPath(installPath);
}

} // namespace vellicor
