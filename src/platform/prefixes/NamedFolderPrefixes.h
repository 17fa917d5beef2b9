#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <vector>

namespace vellicor {

// The managers that keep each prefix as a folder of one folder, named by it: PlayOnLinux 4
// (~/.PlayOnLinux/wineprefix) and 5 (~/.Phoenicis/containers/wineprefix, also in its
// Flatpak), winetricks (~/.local/share/wineprefixes) and CrossOver's bottles (~/.cxoffice).
std::vector<PrefixCandidate> namedFolderPrefixes(const PrefixSearchRoots& roots);

} // namespace vellicor
