#pragma once

#include "data/GatewayTables.h"
#include "data/ProgramSettingsTable.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>

namespace vellicor {

// The settings the window holds in memory between start-up and exit, besides
// the tabs, view options and test time-out that its controls and the tester keep.
struct ProgramSettings {
    std::uint16_t gatewayPaneWidth = 0;
    std::uint16_t favouritePaneWidth = 0;
    std::uint16_t normalHeight = 0; // the size the window has when not maximised
    std::uint16_t normalWidth = 0;
    bool saveOnExit = defaultFlag(Setting::SaveOnExit);
    std::array<std::string, kGameCount> gameFiles; // GBK paths
    QString homePage = QString::fromUtf8(settingDefinition(Setting::HomePage).defaultText.data(),
                                         settingDefinition(Setting::HomePage).defaultText.size());
};

} // namespace vellicor
