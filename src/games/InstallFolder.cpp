#include "games/InstallFolder.h"

#include "platform/wine/WinePaths.h"

namespace vellicor {

InstallPathKey installPathKey(GameKind game) {
    switch (game) {
    case gkWarCraft3:
        return {RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Warcraft III"};
    case gkDiablo2:
        return {RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Diablo II"};
    case gkStarCraft:
        break;
    }
    return {RootKey::LocalMachine, "Software\\Blizzard Entertainment\\StarCraft"};
}

InstallFolderLookup lookUpInstallFolder(GameKind game, Registry& registry, const WinePaths& paths) {
    const InstallPathKey where = installPathKey(game);
    registry.setRootKey(where.root);
    InstallFolderLookup lookup;
    lookup.keyOpened = registry.openKey(where.key, KeyOpening::Create);
    if (lookup.keyOpened) {
        std::string installPath;
        try {
            installPath = registry.readString("InstallPath");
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
