#pragma once

#include "data/GatewayTables.h"

#include <array>
#include <cstdint>
#include <string>

namespace vellicor {

// The file each game starts from, by GameKind: the Linux path as the user chose or typed it,
// in GBK, or empty.
using GameFiles = std::array<std::string, kGameCount>;

// The settings the settings dialog shows and changes, as the main window holds them.
struct SettingsValues {
    GameFiles gameFiles;
    std::int32_t connectionTimeOut = 10000; // milliseconds
    bool multiSelect = true;                // both list views
    bool toolBarsShown = true;              // both toolbars
    bool saveOnExit = true;
    bool favouritesShown = true; // the favourites pane and its splitter
};

} // namespace vellicor
