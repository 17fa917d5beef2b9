/*
 * Gathers candidates from every source in a fixed order, keeps those that are Wine prefixes and
 * whose folder key is new, and inspects each one with two scanners: user.reg for CurrentUser
 * markers and system.reg for LocalMachine markers. The program's own folder is added last without
 * the prefix test, unless it was already seen. inspect merges both tag sets and picks the
 * architecture.
 */
#include "platform/prefixes/PrefixFinder.h"

#include "platform/FileKinds.h"
#include "platform/prefixes/BottlesPrefixes.h"
#include "platform/prefixes/HeroicPrefixes.h"
#include "platform/prefixes/LutrisPrefixes.h"
#include "platform/prefixes/NamedFolderPrefixes.h"
#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/SteamPrefixes.h"

#include <algorithm>
#include <set>

namespace vellicor {

namespace {

std::vector<PrefixCandidate> candidatesOf(const PrefixSearchRoots& roots) {
    std::vector<PrefixCandidate> all;
    if (roots.winePrefix)
        all.push_back({*roots.winePrefix, PrefixOrigin::WinePrefixVariable, {}, {}});
    all.push_back({roots.home / ".wine", PrefixOrigin::WineDefault, {}, {}});
    auto append = [&all](std::vector<PrefixCandidate> more) {
        std::move(more.begin(), more.end(), std::back_inserter(all));
    };
    append(lutrisPrefixes(roots));
    append(bottlesPrefixes(roots));
    append(namedFolderPrefixes(roots));
    append(heroicPrefixes(roots));
    append(steamPrefixes(roots));
    return all;
}

} // namespace

PrefixFinder::PrefixFinder(const std::vector<HiveMarker>& markers)
    : user_(markers, RootKey::CurrentUser), machine_(markers, RootKey::LocalMachine) {}

std::vector<FoundPrefix> PrefixFinder::find(const PrefixSearchRoots& roots) {
    std::vector<FoundPrefix> found;
    std::set<std::filesystem::path> seen;
    for (auto& candidate : candidatesOf(roots)) {
        // The prefix test comes first, so a folder that is not a prefix never takes a key, and so
        // never hides the program's folder or a later candidate.
        if (!isWinePrefix(candidate.path) || !seen.insert(sameFolderKey(candidate.path)).second)
            continue;
        found.push_back(inspect(std::move(candidate)));
    }
    // If the program's folder was already listed as a prefix, it keeps its earlier origin and is
    // not added again.
    if (seen.insert(sameFolderKey(roots.programStore)).second)
        found.push_back(inspect({roots.programStore, PrefixOrigin::ProgramStore, {}, {}}));
    return found;
}

// Wine's rule: system.reg names the architecture, one without the line is an old 32-bit prefix;
// a prefix still without system.reg goes by user.reg.
FoundPrefix PrefixFinder::inspect(PrefixCandidate candidate) {
    FoundPrefix prefix;
    // FoundPrefix derives from PrefixCandidate, so path, origin and label carry over by this
    // assignment.
    static_cast<PrefixCandidate&>(prefix) = std::move(candidate);
    const HiveScanResult user = user_.scan(prefix.path / "user.reg");
    const auto systemReg = prefix.path / "system.reg";
    const HiveScanResult machine = machine_.scan(systemReg);
    prefix.tags = user.tags | machine.tags;
    // Example: system.reg with "#arch=win64" gives win64; a system.reg without the line gives
    // win32; with no system.reg, user.reg's line is used, or empty.
    if (!machine.arch.empty())
        prefix.arch = machine.arch;
    else if (isRegularFile(systemReg))
        prefix.arch = "win32";
    else
        prefix.arch = user.arch;
    return prefix;
}

} // namespace vellicor
