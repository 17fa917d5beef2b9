/*
 * Finds Heroic's Wine prefixes in both its native and its Flatpak config folder. It collects each
 * game's winePrefix from the GamesConfig JSON files. It also takes each subfolder of the default
 * prefix folders: the built-in one and the defaultWinePrefix from config.json. Each prefix is
 * labelled with its own folder name.
 */
#include "platform/prefixes/HeroicPrefixes.h"

#include "platform/prefixes/PrefixFiles.h"

#include <nlohmann/json.hpp>

namespace vellicor {

namespace {

// 1 MiB, an upper bound on a settings file worth parsing.
constexpr std::size_t kMaxJsonBytes = 1u << 20;

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file) {
    std::string text;
    // Reading one byte past the cap tells a larger file apart from one exactly at the cap, so it
    // is rejected instead of being parsed cut short.
    if (!readFileHead(file, kMaxJsonBytes + 1, text) || text.size() > kMaxJsonBytes)
        return std::nullopt;
    // With exceptions off, malformed JSON yields a discarded value instead of throwing.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
        return std::nullopt;
    return document;
}

const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    // A null value returned for a missing key or a non-object, so lookups such as member(member(x,
    // "a"), "b") need no checks between them.
    static const nlohmann::json kNone;
    if (!object.is_object())
        return kNone;
    const auto it = object.find(key);
    return it != object.end() ? *it : kNone;
}

std::string textAt(const nlohmann::json& object, const char* key) {
    const nlohmann::json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string folderName(const std::filesystem::path& dir) {
    // A trailing slash leaves no filename: "/p/game/" has none, so its parent "/p/game" gives
    // "game".
    const auto normal = dir.lexically_normal();
    return (normal.has_filename() ? normal : normal.parent_path()).filename().string();
}

} // namespace

std::vector<std::string> heroicWinePrefixes(std::string_view gameSettingsJson) {
    std::vector<std::string> prefixes;
    // A top-level value that is not an object, or text that fails to parse, gives no prefixes.
    const nlohmann::json document = nlohmann::json::parse(gameSettingsJson, nullptr, false);
    if (!document.is_object())
        return prefixes;
    // {"<game id>": {"winePrefix": "...", ...}, "version": "v0", ...}
    for (const auto& [key, settings] : document.items())
        if (std::string prefix = textAt(settings, "winePrefix"); !prefix.empty())
            prefixes.push_back(std::move(prefix));
    return prefixes;
}

std::vector<PrefixCandidate> heroicPrefixes(const PrefixSearchRoots& roots) {
    const std::filesystem::path configFolders[] = {
        roots.configHome / "heroic",
        roots.home / ".var/app/com.heroicgameslauncher.hgl/config/heroic"};
    std::vector<std::filesystem::path> prefixes;
    std::vector<std::filesystem::path> defaultFolders{roots.home / "Games/Heroic/Prefixes/default"};
    for (const auto& config : configFolders) {
        for (const auto& file : filesEndingWith(config / "GamesConfig", ".json")) {
            std::string text;
            if (readFileHead(file, kMaxJsonBytes, text))
                for (const std::string& prefix : heroicWinePrefixes(text))
                    if (auto path = expandHomePath(prefix, roots.home); !path.empty())
                        prefixes.push_back(std::move(path));
        }
        // Its defaultWinePrefix, if set, names one more folder whose subfolders are prefixes.
        if (const auto settings = readJsonFile(config / "config.json"))
            if (auto folder = expandHomePath(
                    textAt(member(*settings, "defaultSettings"), "defaultWinePrefix"), roots.home);
                !folder.empty())
                defaultFolders.push_back(std::move(folder));
    }
    // Subfolders of the default folders are added after the per-game prefixes.
    for (const auto& folder : defaultFolders)
        for (auto& dir : subfolders(folder))
            prefixes.push_back(std::move(dir));

    std::vector<PrefixCandidate> found;
    for (auto& prefix : prefixes) {
        std::string name = folderName(prefix);
        found.push_back({std::move(prefix), PrefixOrigin::Heroic, std::move(name), {}});
    }
    return found;
}

} // namespace vellicor
