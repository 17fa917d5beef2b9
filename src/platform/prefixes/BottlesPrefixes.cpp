#include "platform/prefixes/BottlesPrefixes.h"

#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/YamlFile.h"

namespace vellicor {

std::vector<PrefixCandidate> bottlesPrefixes(const PrefixSearchRoots& roots) {
    std::vector<PrefixCandidate> found;
    for (const auto& dir : {roots.dataHome / "bottles/bottles",
                            roots.home / ".var/app/com.usebottles.bottles/data/bottles/bottles"}) {
        for (const auto& bottle : subfolders(dir)) {
            std::string name;
            if (const auto document = loadYamlFile(bottle / "bottle.yml"))
                name = yamlText(*document, {"Name"});
            if (name.empty())
                name = bottle.filename().string();
            found.push_back({bottle, PrefixOrigin::Bottles, std::move(name), {}});
        }
    }
    return found;
}

} // namespace vellicor
