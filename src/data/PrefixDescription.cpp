/*
 * Gives the Chinese texts shown for a found Wine prefix: its source, its name, the games found in
 * it and its architecture, plus a short key per source. sourceOf holds both the key and the text
 * for each origin, so the two stay paired.
 */
#include "data/PrefixDescription.h"

#include "data/GameTable.h"
#include "data/PrefixGameMarkers.h"

namespace vellicor {

namespace {

struct Source {
    const char* key;
    const char* text;
};

Source sourceOf(PrefixOrigin origin) {
    switch (origin) {
    case PrefixOrigin::WinePrefixVariable:
        return {"wineprefix", "环境变量WINEPREFIX"};
    case PrefixOrigin::WineDefault:
        return {"wine", "Wine默认前缀"};
    case PrefixOrigin::Lutris:
        return {"lutris", "Lutris"};
    case PrefixOrigin::Bottles:
        return {"bottles", "Bottles"};
    case PrefixOrigin::PlayOnLinux:
        return {"playonlinux", "PlayOnLinux"};
    case PrefixOrigin::Winetricks:
        return {"winetricks", "winetricks"};
    case PrefixOrigin::CrossOver:
        return {"crossover", "CrossOver"};
    case PrefixOrigin::Heroic:
        return {"heroic", "Heroic"};
    case PrefixOrigin::Steam:
        return {"steam", "Steam"};
    case PrefixOrigin::ProgramStore:
        return {"store", "本程序自己的存储"};
    }
    // Any value outside the listed origins gets an empty key and text.
    return {"", ""};
}

} // namespace

std::string describePrefixSource(PrefixOrigin origin) {
    return sourceOf(origin).text;
}

std::string_view prefixSourceKey(PrefixOrigin origin) {
    return sourceOf(origin).key;
}

std::string describePrefixName(const FoundPrefix& prefix) {
    if (prefix.origin != PrefixOrigin::Steam)
        return prefix.label;
    // A Steam prefix without detail reads "应用" followed by the label; with detail it reads
    // "detail（label）".
    if (prefix.detail.empty())
        return "应用" + prefix.label;
    return prefix.detail + "（" + prefix.label + "）";
}

std::string describePrefixOrigin(const FoundPrefix& prefix) {
    const std::string name = describePrefixName(prefix);
    // The name is added after a full-width colon only when there is one; an empty name leaves the
    // source text alone.
    return name.empty() ? describePrefixSource(prefix.origin)
                        : describePrefixSource(prefix.origin) + "：" + name;
}

std::string describePrefixGames(std::uint64_t tags) {
    std::string games;
    // Games follow kGameTable's order and are joined by "、"; no match gives "无".
    for (const GameFacts& facts : kGameTable) {
        if (!holdsGame(tags, facts.game))
            continue;
        if (!games.empty())
            games += "、";
        games += facts.name;
    }
    return games.empty() ? "无" : games;
}

std::string describePrefixArch(const std::string& arch) {
    if (arch == "win64")
        return "64位";
    if (arch == "win32")
        return "32位";
    // Any arch text other than win64 or win32 is shown as unknown.
    return "未知";
}

} // namespace vellicor
