#pragma once

#include <filesystem>

namespace vellicor {

// The program's own folder: $XDG_DATA_HOME/vellicor, by default ~/.local/share/vellicor.
std::filesystem::path programDataDir();

// The folder whose user.reg and system.reg are the registry: $WINEPREFIX when set; else ~/.wine
// when it holds user.reg; else the program's own folder, for a machine without Wine.
std::filesystem::path chooseRegistryPrefix();

} // namespace vellicor
