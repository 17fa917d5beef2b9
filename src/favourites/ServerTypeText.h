#pragma once

#include <QString>

#include <cstdint>

namespace vellicor {

// Display text of a ServerType byte: the type's label, then "+D2GS" when a
// Diablo II game server is offered. Codes outside the known ones show as unknown.
QString ServerTypeText(std::uint8_t serverType);

} // namespace vellicor
