#pragma once

#include "data/GatewayTables.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vellicor {

// One game's gateway list as a .reg file sets it.
struct RegFileGatewayList {
    std::vector<CurrentGateway> gateways; // in the value's order, each with an empty Note
    std::optional<int> defaultRow;        // the row the index element names, when it names one
    int line = 0;                         // where the value starts in the file
};

// What a .reg file holds for us: the three games' gateway lists and Diablo II's
// BNETIP, texts in GBK. Everything else in the file is skipped; deletions it asks for
// are never carried out, only listed in ignored (UTF-8 notes with their line numbers).
struct RegFileContent {
    std::array<std::optional<RegFileGatewayList>, kGameCount> gatewayLists;
    std::optional<std::string> diablo2BnetIp;
    std::vector<std::string> ignored;
};

} // namespace vellicor
