#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <vector>

namespace vellicor {

// Each bottle is a folder of Bottles' own (and of its Flatpak) holding the prefix itself and a
// bottle.yml with its "Name"; without a readable name the folder's name is shown.
std::vector<PrefixCandidate> bottlesPrefixes(const PrefixSearchRoots& roots);

} // namespace vellicor
