#pragma once

#include <filesystem>
#include <optional>

namespace vellicor {

// The folders the prefix search starts from.
struct PrefixSearchRoots {
    std::filesystem::path home;
    std::filesystem::path dataHome;   // $XDG_DATA_HOME or ~/.local/share
    std::filesystem::path configHome; // $XDG_CONFIG_HOME or ~/.config
    std::optional<std::filesystem::path> winePrefix;
    std::filesystem::path programStore;

    static PrefixSearchRoots fromEnvironment();
};

} // namespace vellicor
