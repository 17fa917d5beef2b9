#include "games/RegistryRepair.h"

#include "games/GameDirectory.h"

namespace vellicor {

namespace {

// A value's data is either fixed or the folder followed by a fixed tail.
struct ValueRule {
    const char* name;
    const char* text;
    bool afterDirectory;
};

struct KeyRule {
    const char* key;
    std::vector<ValueRule> values;
};

struct GameRule {
    RootKey root;
    std::vector<KeyRule> keys;
};

const GameRule& ruleOf(GameKind game) {
    static const GameRule warcraft3{
        RootKey::CurrentUser,
        {
            {"SOFTWARE\\Blizzard Entertainment\\Warcraft III",
             {{"InstallPath", "", true}, {"Program", "Warcraft III.exe", true}}},
            {"SOFTWARE\\Blizzard Entertainment\\Warcraft III\\DelOpt0",
             {{"File0", "w3z", false},
              {"File1", "w3v", false},
              {"File2", "w3p", false},
              {"Path0", "save", true},
              {"Path1", "save", true},
              {"Path2", "save", true}}},
            {"SOFTWARE\\Blizzard Entertainment\\Warcraft III\\DelOpt1",
             {{"File0", "w3g", false}, {"Path0", "replay", true}}},
            {"SOFTWARE\\Blizzard Entertainment\\Warcraft III\\DelOpt2",
             {{"File0", "log", false},
              {"File1", "txt", false},
              {"File2", "w3g", false},
              {"File3", "j", false},
              {"Path0", "Logs", true},
              {"Path1", "Logs", true},
              {"Path2", "Logs", true},
              {"Path3", "Logs", true}}},
            {"SOFTWARE\\Blizzard Entertainment\\Warcraft III\\DelOpt3",
             {{"File0", "txt", false}, {"Path0", "Errors", true}}},
        }};
    static const GameRule diablo2{
        RootKey::CurrentUser,
        {{"SOFTWARE\\Blizzard Entertainment\\Diablo II",
          {{"InstallPath", "", true}, {"Program", "Diablo II.exe", true}}}}};
    static const GameRule starcraft{RootKey::LocalMachine,
                                    {{"SOFTWARE\\Blizzard Entertainment\\Starcraft",
                                      {{"Brood War", "y", false},
                                       {"InstallPath", "", true},
                                       {"StarEdit", "", true},
                                       {"Program", "Starcraft.exe", true}}}}};
    switch (game) {
    case gkWarCraft3:
        return warcraft3;
    case gkDiablo2:
        return diablo2;
    case gkStarCraft:
        break;
    }
    return starcraft;
}

} // namespace

RegistryRepair makeRegistryRepair(GameKind game, std::string_view windowsFile) {
    RegistryRepair repair{directoryOf(windowsFile), {}};
    const GameRule& rule = ruleOf(game);
    for (const KeyRule& key : rule.keys)
        for (const ValueRule& value : key.values)
            repair.values.push_back(
                {rule.root, key.key, value.name,
                 (value.afterDirectory ? repair.directory : std::string()) + value.text});
    return repair;
}

} // namespace vellicor
