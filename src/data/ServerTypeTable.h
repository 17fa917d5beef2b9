#pragma once

#include "data/GatewayTables.h"
#include "data/TableRows.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vellicor {

struct ServerTypeFacts {
    ServerTypeCode code;
    std::string_view name; // as the favourites' list and the note dialog name it
};

// In ServerTypeCode's order.
inline constexpr std::array<ServerTypeFacts, kServerTypeCount> kServerTypeTable{{
    {stUnknown, "未知"},
    {stPvPGN, "PvPGN"},
    {stWarForge, "WarForge"},
    {stBnetD, "BnetD/BnetW"},
    {stFSGS, "FSGS"},
}};

static_assert(rowsInPlace<&ServerTypeFacts::code>(kServerTypeTable));

// A ServerType byte: the code in the low nibble, this flag when a D2GS is offered.
inline constexpr std::uint8_t kD2gsFlag = 0x10;

constexpr ServerTypeCode serverTypeCode(std::uint8_t serverType) {
    return static_cast<ServerTypeCode>(serverType & 0x0F);
}

// Whether the byte is one the note dialog writes: a known code, with or without the flag.
// Only an imported list brings another.
constexpr bool isKnownServerType(std::uint8_t serverType) {
    return serverTypeCode(serverType) < kServerTypeCount && (serverType >> 4) <= 1;
}

} // namespace vellicor
