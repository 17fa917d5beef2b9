/*
 * Lists Bottles' prefixes for the prefix search. It looks in both the native and the Flatpak data
 * folder, plus any custom folder named in data.yml, and takes each subfolder as a bottle. It
 * follows placeholder.yml to a bottle kept elsewhere. Each bottle is labelled with the Name from
 * bottle.yml, or with its folder name.
 */
#include "platform/prefixes/BottlesPrefixes.h"

#include "platform/FileKinds.h"
#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/YamlFile.h"

namespace vellicor {

namespace {

std::string bottleName(const std::filesystem::path& bottle) {
    // Empty when bottle.yml cannot be loaded; the caller then falls back to the folder's name.
    if (const auto document = loadYamlFile(bottle / "bottle.yml"))
        return yamlText(*document, {"Name"});
    return {};
}

// The folders bottles are kept in: Bottles' own, and the one its data.yml names instead.
std::vector<std::filesystem::path> bottleFolders(const std::filesystem::path& base,
                                                 const std::filesystem::path& home) {
    // Bottles' own folder is always searched; the custom one is added only when its expanded path
    // is not empty.
    std::vector<std::filesystem::path> folders{base / "bottles"};
    if (const auto data = loadYamlFile(base / "data.yml"))
        if (auto custom = expandHomePath(yamlText(*data, {"custom_bottles_path"}), home);
            !custom.empty())
            folders.push_back(std::move(custom));
    return folders;
}

} // namespace

std::vector<PrefixCandidate> bottlesPrefixes(const PrefixSearchRoots& roots) {
    std::vector<PrefixCandidate> found;
    for (const auto& base : {roots.dataHome / "bottles",
                             roots.home / ".var/app/com.usebottles.bottles/data/bottles"}) {
        for (const auto& folder : bottleFolders(base, roots.home)) {
            for (auto bottle : subfolders(folder)) {
                // The name is taken before a placeholder replaces the path, so a fallback label is
                // the placeholder's folder name, not the target's.
                const std::string folderName = bottle.filename().string();
                // A bottle made elsewhere leaves only a pointer to itself here.
                if (const auto placeholder = loadYamlFile(bottle / "placeholder.yml")) {
                    // A placeholder whose Path expands to nothing gives no candidate.
                    bottle = expandHomePath(yamlText(*placeholder, {"Path"}), roots.home);
                    if (bottle.empty())
                        continue;
                } else if (isRegularFile(bottle / "placeholder.yml")) {
                    continue; // as Bottles does with a placeholder it cannot read
                }
                std::string name = bottleName(bottle);
                // The detail is left empty for bottles.
                found.push_back({std::move(bottle),
                                 PrefixOrigin::Bottles,
                                 name.empty() ? folderName : std::move(name),
                                 {}});
            }
        }
    }
    return found;
}

} // namespace vellicor
