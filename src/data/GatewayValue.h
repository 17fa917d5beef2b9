#pragma once

#include "data/GatewayTables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// The registry value of a gateway list: "1001", the default index, then address,
// time zone and name per gateway, each ended by a NUL, and one more NUL.

// The index element, counted from the game's default-index base (zero for WarCraft III, one for
// the others) in full width, so 255 gives "256" where the base is one; at least two digits.
std::string defaultIndexText(GameKind game, std::uint8_t defaultIndex);

// The whole value, both final NULs included. rowCount must not be negative.
std::string encodeGatewayValue(GameKind game, std::uint8_t defaultIndex, const CurrentGateway* rows,
                               int rowCount);

// The elements of a value: each ended by a NUL before the last byte, which is never
// walked, so a value that lacks its closing empty element loses its last element.
std::vector<std::string_view> splitGatewayValue(std::string_view bytes);

// Rows a list of that many elements shows: every record that received an element, an
// incomplete last one too; a lone incomplete first triple gets none. Not capped.
int gatewayRowCount(int elementCount);

// A value walked once: its records in order, each with an empty Note and every field the
// value does not supply empty, and its index element as text.
struct GatewayValueRecords {
    int elementCount = 0; // elements ended by a NUL before the last byte
    std::vector<CurrentGateway>
        records; // every record that received an element, at most maxRecords
    std::optional<std::string_view> index; // the index element; none below two elements
};

GatewayValueRecords walkGatewayValue(std::string_view bytes, int maxRecords);

struct DecodedGatewayValue {
    int elementCount; // elements ended by a NUL before the last byte
    int rowCount;     // rows the list shows, at most kCurrentCapacity
};

// Fills records 0..rowCount-1 (each cleared first, so its Note is empty and a field
// the value does not supply is empty) and defaultIndex. Elements past the table's
// capacity are dropped; with no index element defaultIndex becomes 0. An index
// element that is not an integer throws ConversionError and changes nothing.
DecodedGatewayValue decodeGatewayValue(GameKind game, std::string_view bytes,
                                       CurrentGatewayTable& table, std::uint8_t& defaultIndex);

} // namespace vellicor
