#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <vector>

namespace vellicor {

// Each bottle is a folder of Bottles' own (native and Flatpak), or of the folder its data.yml
// names as "custom_bottles_path", holding the prefix itself and a bottle.yml with its "Name";
// a bottle made in a folder of the user's choice is there as placeholder.yml, whose "Path" is
// that folder. Without a readable name the folder's name is shown.
std::vector<PrefixCandidate> bottlesPrefixes(const PrefixSearchRoots& roots);

} // namespace vellicor
