#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/HiveMarker.h"
#include "platform/prefixes/HiveScanner.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <vector>

namespace vellicor {

// Finds the Wine prefixes of the places other programs keep them, without walking the home
// folder, and tells for each which markers its registry holds and its architecture.
class PrefixFinder {
public:
    explicit PrefixFinder(const std::vector<HiveMarker>& markers);

    // In this order: $WINEPREFIX, ~/.wine, Lutris, Bottles, PlayOnLinux, winetricks,
    // CrossOver, Heroic, Steam, then the program's own folder, which is always listed. Other
    // folders count only when they are prefixes (see isWinePrefix). A folder reached twice, through
    // links or two programs, is listed once, where it was first found. Unreadable or odd files are
    // passed over.
    std::vector<FoundPrefix> find(const PrefixSearchRoots& roots);

    FoundPrefix inspect(PrefixCandidate candidate);

private:
    HiveScanner user_;
    HiveScanner machine_;
};

} // namespace vellicor
