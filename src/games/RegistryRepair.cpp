/*
 * Turns fixed per-game tables into the list of registry writes that point a game's install entries
 * at one folder. Each game lists keys, either its install key or a subkey under it, and each key
 * lists values whose data is fixed text or the folder plus a fixed tail. makeRegistryRepair walks
 * the game's keys and their values in table order, so the result is grouped key by key exactly as
 * the tables list them.
 */
#include "games/RegistryRepair.h"

#include "data/GameTable.h"
#include "games/GameDirectory.h"

#include <array>
#include <span>

namespace vellicor {

namespace {

// A value's data is either fixed or the folder followed by a fixed tail.
struct ValueRule {
    const char* name;
    const char* text;
    // True puts the folder before text, so an empty text yields the folder alone, as for
    // InstallPath; false writes text as it stands.
    bool afterDirectory;
};

// The values of the install key itself (no subKey) or of a key below it.
struct KeyRule {
    // nullptr stands for the install key itself; any other name is appended below it.
    const char* subKey;
    std::span<const ValueRule> values;
};

struct GameRule {
    GameKind game;
    std::span<const KeyRule> keys;
};

constexpr ValueRule kWar3Install[] = {{kInstallPathValue, "", true},
                                      {"Program", "Warcraft III.exe", true}};
constexpr ValueRule kWar3DelOpt0[] = {{"File0", "w3z", false}, {"File1", "w3v", false},
                                      {"File2", "w3p", false}, {"Path0", "save", true},
                                      {"Path1", "save", true}, {"Path2", "save", true}};
constexpr ValueRule kWar3DelOpt1[] = {{"File0", "w3g", false}, {"Path0", "replay", true}};
constexpr ValueRule kWar3DelOpt2[] = {{"File0", "log", false}, {"File1", "txt", false},
                                      {"File2", "w3g", false}, {"File3", "j", false},
                                      {"Path0", "Logs", true}, {"Path1", "Logs", true},
                                      {"Path2", "Logs", true}, {"Path3", "Logs", true}};
constexpr ValueRule kWar3DelOpt3[] = {{"File0", "txt", false}, {"Path0", "Errors", true}};
constexpr KeyRule kWar3Keys[] = {{nullptr, kWar3Install},
                                 {"DelOpt0", kWar3DelOpt0},
                                 {"DelOpt1", kWar3DelOpt1},
                                 {"DelOpt2", kWar3DelOpt2},
                                 {"DelOpt3", kWar3DelOpt3}};

constexpr ValueRule kDiablo2Install[] = {{kInstallPathValue, "", true},
                                         {"Program", "Diablo II.exe", true}};
constexpr KeyRule kDiablo2Keys[] = {{nullptr, kDiablo2Install}};

constexpr ValueRule kStarCraftInstall[] = {{"Brood War", "y", false},
                                           {kInstallPathValue, "", true},
                                           {"StarEdit", "", true},
                                           {"Program", "Starcraft.exe", true}};
constexpr KeyRule kStarCraftKeys[] = {{nullptr, kStarCraftInstall}};

constexpr std::array<GameRule, kGameCount> kRules{{
    {gkWarCraft3, kWar3Keys},
    {gkDiablo2, kDiablo2Keys},
    {gkStarCraft, kStarCraftKeys},
}};
// makeRegistryRepair indexes kRules by the game's value, so each row's game must match its
// position; the rows are checked at compile time through rowsInPlace on GameRule::game.
static_assert(rowsInPlace<&GameRule::game>(kRules));

} // namespace

RegistryRepair makeRegistryRepair(GameKind game, std::string_view windowsFile) {
    const GameFacts& facts = gameFacts(game);
    // The folder is worked out once and reused for every value that starts with it.
    RegistryRepair repair{directoryOf(windowsFile), {}};
    for (const KeyRule& key : kRules[static_cast<std::size_t>(game)].keys) {
        std::string keyPath(facts.installKey);
        // Each subkey becomes facts.installKey, a backslash, then the subkey name, such as the
        // install key followed by \DelOpt0.
        if (key.subKey)
            keyPath.append("\\").append(key.subKey);
        // For a folder of C:\G\, the value {"Path0", "save", true} gets data C:\G\save, while
        // {"File0", "w3z", false} gets just w3z.
        for (const ValueRule& value : key.values)
            repair.values.push_back(
                {facts.installRoot, keyPath, value.name,
                 (value.afterDirectory ? repair.directory : std::string()) + value.text});
    }
    return repair;
}

} // namespace vellicor
