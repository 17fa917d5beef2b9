#pragma once

#include <QString>

#include <cstdint>

namespace vellicor {

// Display text of a ServerType byte: the type's label, then "+D2GS" when a
// Diablo II game server is offered. A byte outside the known codes shows as unknown with
// its value, as "未知(0x2F)".
QString serverTypeText(std::uint8_t serverType);

} // namespace vellicor
