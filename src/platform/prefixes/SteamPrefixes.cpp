/*
 * Finds the Wine prefixes that Proton made under each Steam library the user has. steamPrefixes
 * starts from four fixed installation folders and adds each library named in that installation's
 * libraryfolders.vdf, which steamLibraryFolders parses through readVdf. It then scans each
 * distinct library's steamapps/compatdata and names each prefix from the library's app manifest.
 * Missing, unreadable or malformed files give fewer results, never an error.
 */
#include "platform/prefixes/SteamPrefixes.h"

#include "platform/prefixes/PrefixFiles.h"
#include "platform/prefixes/VdfReader.h"

#include <algorithm>
#include <cctype>

namespace vellicor {

namespace {

// Caps how much of a .vdf or .acf file is read, at 1 << 20 bytes (1 MiB).
constexpr std::size_t kMaxVdfBytes = 1u << 20;

// Library entries have keys made only of ASCII digits, such as "0" or "1"; an empty key is not a
// number.
bool isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::optional<VdfNode> readVdfFile(const std::filesystem::path& file) {
    std::string text;
    if (!readFileHead(file, kMaxVdfBytes, text))
        return std::nullopt;
    return readVdf(text);
}

// The game's name from the library's app manifest, when Steam installed the game there.
std::string steamAppName(const std::filesystem::path& steamapps, const std::string& appId) {
    // For app id 620 this reads <steamapps>/appmanifest_620.acf. The name is empty when the
    // manifest is absent or malformed, lacks AppState/name, or holds a block there.
    const auto manifest = readVdfFile(steamapps / ("appmanifest_" + appId + ".acf"));
    if (!manifest)
        return {};
    const VdfNode* state = manifest->find("AppState");
    const VdfNode* name = state != nullptr ? state->find("name") : nullptr;
    return name != nullptr && !name->isBlock ? name->value : std::string();
}

} // namespace

std::vector<std::filesystem::path> steamLibraryFolders(std::string_view vdfText,
                                                       const std::filesystem::path& home) {
    std::vector<std::filesystem::path> folders;
    const auto document = readVdf(vdfText);
    const VdfNode* list = document ? document->find("libraryfolders") : nullptr;
    if (list == nullptr || !list->isBlock)
        return folders;
    for (const VdfNode& entry : list->children) {
        if (!isNumber(entry.key))
            continue;
        // A block entry, in the new form, gives its "path" child; a text entry, in the old form,
        // is itself the path.
        const VdfNode* path = entry.isBlock ? entry.find("path") : &entry;
        if (path == nullptr || path->isBlock)
            continue;
        if (auto folder = expandHomePath(path->value, home); !folder.empty())
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<PrefixCandidate> steamPrefixes(const PrefixSearchRoots& roots) {
    const std::filesystem::path installations[] = {
        roots.home / ".steam/steam", roots.dataHome / "Steam", roots.home / ".local/share/Steam",
        roots.home / ".var/app/com.valvesoftware.Steam/.local/share/Steam"};
    std::vector<std::filesystem::path> libraries;
    // Each installation is itself scanned as a library, before the libraries its
    // libraryfolders.vdf lists, so its games are found even without that file.
    for (const auto& steam : installations) {
        libraries.push_back(steam);
        std::string text;
        if (readFileHead(steam / "steamapps/libraryfolders.vdf", kMaxVdfBytes, text))
            for (auto& folder : steamLibraryFolders(text, roots.home))
                libraries.push_back(std::move(folder));
    }

    std::vector<std::filesystem::path> seen;
    std::vector<PrefixCandidate> found;
    for (const auto& library : libraries) {
        // A library named twice, for example by its installation and again in that installation's
        // own list, is scanned once; the check compares sameFolderKey results by linear search.
        auto key = sameFolderKey(library);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(std::move(key));
        const auto steamapps = library / "steamapps";
        for (const auto& game : subfolders(steamapps / "compatdata")) {
            if (!isWinePrefix(game / "pfx"))
                continue; // most games run without Proton: no manifest to read for them
            std::string appId = game.filename().string();
            std::string name = steamAppName(steamapps, appId);
            found.push_back({game / "pfx", PrefixOrigin::Steam, std::move(appId), std::move(name)});
        }
    }
    return found;
}

} // namespace vellicor
