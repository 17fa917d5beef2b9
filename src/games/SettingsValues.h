#pragma once

#include "data/GatewayTables.h"
#include "data/ProgramSettingsTable.h"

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
    std::int32_t connectionTimeOut = defaultNumber(Setting::ConnectionTimeOut); // milliseconds
    bool multiSelect = defaultFlag(Setting::AllowMultiSelect);                  // both list views
    bool toolBarsShown = defaultFlag(Setting::ShowToolBar);                     // both toolbars
    bool saveOnExit = defaultFlag(Setting::SaveOnExit);
    bool favouritesShown = defaultFlag(Setting::ShowGatewayList); // the pane and its splitter
};

} // namespace vellicor
