#pragma once

#include "data/ShortString.h"

#include <cstddef>
#include <cstdint>

namespace vellicor {

#pragma pack(push, 1)
// The 83-byte gateway record; the same image is stored in the favourites and list files.
struct TGatewayRec {
    ShortString<20> Name;
    ShortString<3> TimeZone;
    ShortString<25> Address;
    std::uint8_t ServerType; // low nibble: TServerType, high nibble: 1 when a D2GS is offered
    ShortString<30> Note;     // favourites: description; current list: last test result
};
#pragma pack(pop)

static_assert(sizeof(TGatewayRec) == 83);
static_assert(offsetof(TGatewayRec, Name) == 0);
static_assert(offsetof(TGatewayRec, TimeZone) == 21);
static_assert(offsetof(TGatewayRec, Address) == 25);
static_assert(offsetof(TGatewayRec, ServerType) == 51);
static_assert(offsetof(TGatewayRec, Note) == 52);

} // namespace vellicor
