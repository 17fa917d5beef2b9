#pragma once

#include "data/GatewayTables.h"

#include <cstdint>
#include <span>
#include <string>

namespace vellicor {

enum class ExportScope { All, Selected };

// The complete REGEDIT4 file (CRLF lines, GBK bytes) that sets the game's gateway
// value to rows 0..rowCount-1 (All) or to the selectedRows, given in ascending order,
// with the first of them as the default (Selected). An all-scope export of a game that logs on
// to a gateway at start (Diablo II) also sets the game's CmdLine and, when the default row's
// address can be written as one string line, that gateway (BNETIP). Throws std::invalid_argument
// for a row count outside the table or selected rows that are not ascending rows of the list.
std::string buildRegExportFile(GameKind game, ExportScope scope, const CurrentGatewayTable& table,
                               int rowCount, std::span<const int> selectedRows,
                               std::uint8_t defaultIndex);

} // namespace vellicor
