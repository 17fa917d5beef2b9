#pragma once

#include <filesystem>
#include <optional>

namespace vellicor {

// The user's home folder: $HOME when it is absolute, else the password database's entry.
std::filesystem::path homeDir();

// The XDG base folders: $XDG_DATA_HOME, else ~/.local/share; $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path dataHomeDir();
std::filesystem::path configHomeDir();

// The program's own folder: $XDG_DATA_HOME/vellicor, by default ~/.local/share/vellicor; on
// Windows %APPDATA%\Vellicor. Windows has only homeDir() and programDataDir() of this file:
// it has no XDG folders and no prefix to choose.
std::filesystem::path programDataDir();

// Where the chosen prefix is remembered, outside every prefix:
// $XDG_CONFIG_HOME/vellicor/vellicor.conf.
std::filesystem::path programConfigFile();

// $WINEPREFIX made absolute, or nothing when it is unset or empty. It outranks the remembered
// choice of prefix.
std::optional<std::filesystem::path> winePrefixVariable();

// Whether a folder may be edited as a prefix: it holds user.reg, system.reg or drive_c (Wine
// made it, or is making it), or it is the program's own store, which starts empty.
bool mayBeRegistryPrefix(const std::filesystem::path& dir);

// The folder whose user.reg and system.reg are the registry, first of: the prefix named on the
// command line; $WINEPREFIX; the remembered choice while its folder still exists (a vanished one,
// say on an unmounted disk, would otherwise be created afresh and hide the real lists); ~/.wine
// when it holds user.reg; the program's own folder, for a machine without Wine.
std::filesystem::path chooseRegistryPrefix(const std::optional<std::filesystem::path>& commandLine,
                                           const std::optional<std::filesystem::path>& remembered);
std::filesystem::path chooseRegistryPrefix();

} // namespace vellicor
