#pragma once

#include "data/GatewayTables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vellicor {

class Registry;

struct GatewayListRead {
    int rowCount;
    bool installedBuiltIns; // the value was missing or empty; the caller stores the list
    std::string value;      // the bytes read; empty when the value was missing or empty
};

// Reads the game's gateway value under HKEY_CURRENT_USER into the table and
// defaultIndex. A missing or empty value gives the built-in gateways with
// defaultIndex 0; nothing is written. Throws RegistryError
// ("SRegGetDataFailed") when the key cannot be opened or the data not read, or
// when the file is damaged ("SRegSetDataFailed" when creating the missing key
// was refused), and
// ConversionError for an index element that is not an integer; the table and
// defaultIndex are unchanged then.
GatewayListRead readGatewayList(Registry& reg, GameKind game, CurrentGatewayTable& table,
                                std::uint8_t& defaultIndex);

// The game's stored value as it is now, read as readGatewayList reads it but without creating
// anything: empty when the key or the value is missing or empty. nullopt when the file cannot be
// read whole, so what it holds is not known.
std::optional<std::string> readGatewayValue(Registry& reg, GameKind game);

// Writes rows 0..rowCount-1 and defaultIndex as the game's gateway value (REG_BINARY),
// replacing it whole, and returns the bytes written. Throws RegistryError
// ("SRegSetDataFailed") when the key cannot be opened or the value not written.
std::string writeGatewayList(Registry& reg, GameKind game, const CurrentGatewayTable& table,
                             int rowCount, std::uint8_t defaultIndex);

} // namespace vellicor
