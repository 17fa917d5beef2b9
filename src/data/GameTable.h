#pragma once

#include "data/GatewayTables.h"
#include "data/ProgramSettingsTable.h"
#include "data/TableRows.h"
#include "platform/registry/RegistryStore.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vellicor {

// How the built-in gateways are named: WarCraft III names its realms, the others the regions.
enum class BuiltInNaming { Realms, Regions };

// Everything the program knows of one game. Key and value names compare without regard to
// case; keys without a root are under HKEY_CURRENT_USER.
struct GameFacts {
    GameKind game;
    std::string_view name;        // as the tabs, the menus and the messages name the game
    std::string_view commandWord; // the command line's --game
    std::string_view badgeLetters;
    std::uint32_t badgeColour; // 0xRRGGBB
    // Where the gateway list is kept. Diablo II reads "gateways" and writes "Gateways": both
    // address one value, and a value we create gets the written name.
    std::string_view gatewayKey;
    std::string_view gatewayReadName;
    std::string_view gatewayWriteName;
    int defaultIndexBase; // what the list's index element counts its first row as
    BuiltInNaming builtInNaming;
    RootKey installRoot; // the install entries, with kInstallPathValue
    std::string_view installKey;
    // The install key's value naming the gateway the game logs on to at start, where the install
    // key is under HKEY_CURRENT_USER; empty when the game has none.
    std::string_view startGatewayValue;
    Setting gameFileSetting; // the file the run button starts
};

// The install key's value naming the game's folder, the same for every game.
inline constexpr char kInstallPathValue[] = "InstallPath";

// Keys that rows share: WarCraft III keeps its list beside its install entries, Diablo II and
// StarCraft their lists in one key.
inline constexpr std::string_view kWarCraft3Key = "Software\\Blizzard Entertainment\\Warcraft III";
inline constexpr std::string_view kBattleNetKey = "Software\\Battle.net\\Configuration";

// In GameKind's order, which is the tabs' order.
inline constexpr std::array<GameFacts, kGameCount> kGameTable{{
    {.game = gkWarCraft3,
     .name = "WarCraft III",
     .commandWord = "war3",
     .badgeLetters = "W3",
     .badgeColour = 0x2f6db5,
     .gatewayKey = kWarCraft3Key,
     .gatewayReadName = "Battle.net Gateways",
     .gatewayWriteName = "Battle.net Gateways",
     .defaultIndexBase = 0,
     .builtInNaming = BuiltInNaming::Realms,
     .installRoot = RootKey::CurrentUser,
     .installKey = kWarCraft3Key,
     .startGatewayValue = {},
     .gameFileSetting = Setting::W3File},
    {.game = gkDiablo2,
     .name = "Diablo II",
     .commandWord = "d2",
     .badgeLetters = "D2",
     .badgeColour = 0xa32b1e,
     .gatewayKey = kBattleNetKey,
     .gatewayReadName = "Diablo II Battle.net gateways",
     .gatewayWriteName = "Diablo II Battle.net Gateways",
     .defaultIndexBase = 1,
     .builtInNaming = BuiltInNaming::Regions,
     .installRoot = RootKey::CurrentUser,
     .installKey = "Software\\Blizzard Entertainment\\Diablo II",
     .startGatewayValue = "BNETIP",
     .gameFileSetting = Setting::D2File},
    {.game = gkStarCraft,
     .name = "StarCraft",
     .commandWord = "sc",
     .badgeLetters = "SC",
     .badgeColour = 0x3d8b3d,
     .gatewayKey = kBattleNetKey,
     .gatewayReadName = "Battle.net Gateways",
     .gatewayWriteName = "Battle.net Gateways",
     .defaultIndexBase = 1,
     .builtInNaming = BuiltInNaming::Regions,
     .installRoot = RootKey::LocalMachine,
     .installKey = "Software\\Blizzard Entertainment\\Starcraft",
     .startGatewayValue = {},
     .gameFileSetting = Setting::SCFile},
}};

// A member left out of a row is empty; a game file left out names a setting that holds no text.
constexpr bool gameRowsSound() {
    for (const GameFacts& facts : kGameTable)
        if (facts.name.empty() || facts.commandWord.empty() || facts.badgeLetters.empty() ||
            facts.gatewayKey.empty() || facts.gatewayReadName.empty() ||
            facts.gatewayWriteName.empty() || facts.installKey.empty() ||
            (!facts.startGatewayValue.empty() && facts.installRoot != RootKey::CurrentUser) ||
            settingDefinition(facts.gameFileSetting).type != SettingType::Text)
            return false;
    return true;
}

static_assert(rowsInPlace<&GameFacts::game>(kGameTable) && gameRowsSound());

// Throws std::out_of_range for a number that names no game.
const GameFacts& gameFacts(GameKind game);

// The game whose file the setting holds.
constexpr std::optional<GameKind> gameOfFileSetting(Setting setting) {
    for (const GameFacts& facts : kGameTable)
        if (facts.gameFileSetting == setting)
            return facts.game;
    return std::nullopt;
}

} // namespace vellicor
