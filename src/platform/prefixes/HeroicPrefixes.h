#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <string_view>
#include <vector>

namespace vellicor {

// Heroic's prefixes: the "winePrefix" of each game's settings (GamesConfig/<game>.json in its
// config folder, native and Flatpak), and the folders in the folder new games' prefixes go
// to ("defaultWinePrefix" of its config.json; ~/Games/Heroic/Prefixes/default unless set).
// Each is named by its folder, which Heroic names after the game.
std::vector<PrefixCandidate> heroicPrefixes(const PrefixSearchRoots& roots);

// The "winePrefix" texts of one game's settings file, in the order they appear; none when the
// text is not JSON.
std::vector<std::string> heroicWinePrefixes(std::string_view gameSettingsJson);

} // namespace vellicor
