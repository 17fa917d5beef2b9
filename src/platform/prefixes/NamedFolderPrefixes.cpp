/*
 * Lists every subfolder of five fixed manager folders as a candidate labelled with its folder name
 * and tagged with that manager's origin; all three PlayOnLinux places share one origin. Whether a
 * folder really is a prefix is tested later by PrefixFinder::find.
 */
#include "platform/prefixes/NamedFolderPrefixes.h"

#include "platform/prefixes/PrefixFiles.h"

namespace vellicor {

std::vector<PrefixCandidate> namedFolderPrefixes(const PrefixSearchRoots& roots) {
    const struct {
        std::filesystem::path folder;
        PrefixOrigin origin;
    } places[] = {
        {roots.home / ".PlayOnLinux/wineprefix", PrefixOrigin::PlayOnLinux},
        {roots.home / ".Phoenicis/containers/wineprefix", PrefixOrigin::PlayOnLinux},
        {roots.home / ".var/app/org.phoenicis.playonlinux/.Phoenicis/containers/wineprefix",
         PrefixOrigin::PlayOnLinux},
        {roots.dataHome / "wineprefixes", PrefixOrigin::Winetricks},
        {roots.home / ".cxoffice", PrefixOrigin::CrossOver},
    };
    std::vector<PrefixCandidate> found;
    for (const auto& place : places)
        for (const auto& dir : subfolders(place.folder))
            found.push_back({dir, place.origin, dir.filename().string(), {}});
    return found;
}

} // namespace vellicor
