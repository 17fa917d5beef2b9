#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <string_view>
#include <vector>

namespace vellicor {

// The library folders a libraryfolders.vdf names: the "path" of each numbered block, or, in the
// old form, the numbered texts themselves. Nothing when the text is not well formed.
std::vector<std::filesystem::path> steamLibraryFolders(std::string_view vdfText,
                                                       const std::filesystem::path& home);

// Proton keeps one prefix per game, <library>/steamapps/compatdata/<app id>/pfx, in every
// library of every Steam installation (native and Flatpak).
std::vector<PrefixCandidate> steamPrefixes(const PrefixSearchRoots& roots);

} // namespace vellicor
