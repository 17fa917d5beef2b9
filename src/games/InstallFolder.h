#pragma once

#include "data/GatewayTables.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>

namespace vellicor {

class WinePaths;

// The folder a file dialog for the game starts in.
struct InstallFolderLookup {
    bool keyOpened = false; // false: leave the dialog's folder as it was
    // The Linux folder "InstallPath" names; nullopt when it is empty or names nothing here,
    // and the dialog then opens in the default folder.
    std::optional<std::filesystem::path> folder;
};

// Opens the game's install key (created when missing), reads its string value "InstallPath" and
// closes the key. A value that is not a string throws RegistryError (InvalidType).
InstallFolderLookup lookUpInstallFolder(GameKind game, Registry& registry, const WinePaths& paths);

} // namespace vellicor
