#include "games/War3GameFolder.h"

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
    registry.setRootKey(RootKey::CurrentUser);
    std::string installPath;
    if (registry.openKey("SOFTWARE\\Blizzard Entertainment\\Warcraft III", KeyOpening::Create)) {
        try {
            if (registry.valueExists("InstallPath"))
                installPath = registry.readString("InstallPath");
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
