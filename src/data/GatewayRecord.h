#pragma once

#include "data/ShortString.h"

#include <cstddef>
#include <cstdint>

namespace vellicor {

#pragma pack(push, 1)
// The 83-byte gateway record; the same image is stored in the favourites and list files.
struct GatewayRecord {
    ShortString<20> Name;
    ShortString<3> TimeZone;
    ShortString<25> Address;
    std::uint8_t ServerType; // low nibble: ServerTypeCode, high nibble: 1 when a D2GS is offered
    ShortString<30> Note;    // favourites: description; current list: last test result
};
#pragma pack(pop)

static_assert(sizeof(GatewayRecord) == 83);
static_assert(offsetof(GatewayRecord, Name) == 0);
static_assert(offsetof(GatewayRecord, TimeZone) == 21);
static_assert(offsetof(GatewayRecord, Address) == 25);
static_assert(offsetof(GatewayRecord, ServerType) == 51);
static_assert(offsetof(GatewayRecord, Note) == 52);

} // namespace vellicor
