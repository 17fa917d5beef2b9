#include "platform/prefixes/LutrisPrefixes.h"

#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/YamlFile.h"

namespace vellicor {

namespace {

// Lutris names its files "<slug>-<seconds>.yml"; without a name inside, the slug will do.
std::string nameFromFileName(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    const std::size_t dash = stem.find_last_of('-');
    if (dash != std::string::npos && dash + 1 < stem.size() &&
        stem.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        stem.erase(dash);
    return stem;
}

} // namespace

std::optional<PrefixCandidate> readLutrisGame(const std::filesystem::path& file,
                                              const std::filesystem::path& home) {
    const std::optional<YAML::Node> document = loadYamlFile(file);
    if (!document)
        return std::nullopt;
    const std::string prefix = yamlText(*document, {"game", "prefix"});
    PrefixCandidate candidate{
        expandHomePath(prefix, home), PrefixOrigin::Lutris, yamlText(*document, {"name"}), {}};
    if (candidate.path.empty())
        return std::nullopt;
    if (candidate.label.empty())
        candidate.label = nameFromFileName(file);
    return candidate;
}

std::vector<PrefixCandidate> lutrisPrefixes(const PrefixSearchRoots& roots) {
    const auto flatpak = roots.home / ".var/app/net.lutris.Lutris";
    std::vector<PrefixCandidate> found;
    for (const auto& dir : {roots.configHome / "lutris/games", roots.dataHome / "lutris/games",
                            flatpak / "config/lutris/games", flatpak / "data/lutris/games"}) {
        for (const auto& file : filesEndingWith(dir, ".yml"))
            if (auto game = readLutrisGame(file, roots.home))
                found.push_back(std::move(*game));
    }
    return found;
}

} // namespace vellicor
