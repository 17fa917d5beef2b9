/*
 * For the native and the Flatpak Lutris, collects the .yml game files of both game folders, looks
 * up names for all of them in that install's database in one call, then reads each file into a
 * candidate. The label comes from the database, else "name:" in the file, else the file's stem
 * without a trailing "-digits". Files that give no absolute prefix are dropped.
 */
#include "platform/prefixes/LutrisPrefixes.h"

#include "platform/prefixes/LutrisDatabase.h"
#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/YamlFile.h"

namespace vellicor {

namespace {

// Lutris names its files "<slug>-<seconds>.yml"; without a name inside, the slug will do.
std::string nameFromFileName(const std::filesystem::path& file) {
    std::string stem = file.stem().string();
    // The tail is cut only when everything after the last dash is digits and there is at least
    // one: "doom-12345" gives "doom", while "half-life" and "game-" stay as they are.
    const std::size_t dash = stem.find_last_of('-');
    if (dash != std::string::npos && dash + 1 < stem.size() &&
        stem.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        stem.erase(dash);
    return stem;
}

} // namespace

std::optional<PrefixCandidate> readLutrisGame(const std::filesystem::path& file,
                                              const std::filesystem::path& home,
                                              const std::map<std::string, std::string>& names) {
    const std::optional<YAML::Node> document = loadYamlFile(file);
    if (!document)
        return std::nullopt;
    const std::string prefix = yamlText(*document, {"game", "prefix"});
    // A missing, empty or relative prefix expands to an empty path and drops the file.
    PrefixCandidate candidate{expandHomePath(prefix, home), PrefixOrigin::Lutris, {}, {}};
    if (candidate.path.empty())
        return std::nullopt;
    // The key is the stem, the same text lutrisPrefixes passed as the file's configpath.
    if (const auto named = names.find(file.stem().string()); named != names.end())
        candidate.label = named->second;
    if (candidate.label.empty())
        candidate.label = yamlText(*document, {"name"});
    if (candidate.label.empty())
        candidate.label = nameFromFileName(file);
    return candidate;
}

std::vector<PrefixCandidate> lutrisPrefixes(const PrefixSearchRoots& roots) {
    struct Installation {
        std::filesystem::path database;
        std::vector<std::filesystem::path> gameFolders;
    };
    const auto flatpak = roots.home / ".var/app/net.lutris.Lutris";
    const Installation installations[] = {
        {roots.dataHome / "lutris/pga.db",
         {roots.configHome / "lutris/games", roots.dataHome / "lutris/games"}},
        {flatpak / "data/lutris/pga.db",
         {flatpak / "config/lutris/games", flatpak / "data/lutris/games"}}};
    std::vector<PrefixCandidate> found;
    for (const Installation& lutris : installations) {
        std::vector<std::filesystem::path> files;
        std::vector<std::string> configPaths;
        // Both folders of one install share one database and one lookup.
        for (const auto& dir : lutris.gameFolders) {
            for (auto& file : filesEndingWith(dir, ".yml")) {
                configPaths.push_back(file.stem().string());
                files.push_back(std::move(file));
            }
        }
        // With no game files the database is not opened, and names is empty.
        const auto names = lutrisGameNames(lutris.database, configPaths);
        for (const auto& file : files)
            if (auto game = readLutrisGame(file, roots.home, names))
                found.push_back(std::move(*game));
    }
    return found;
}

} // namespace vellicor
