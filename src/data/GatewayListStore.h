#pragma once

#include "data/GatewayTables.h"
#include "platform/registry/Registry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vellicor {

struct GatewayListRead {
    int rowCount;
    bool installedBuiltIns; // the value was missing or empty; the caller stores the list
    std::string value;      // the bytes read; empty when the value was missing or empty
};

// Reads the game's gateway value under HKEY_CURRENT_USER into the table and
// defaultIndex. The game's key is opened as opening says: with Create a missing key is
// created, as the window opens every key. A missing key or value, or an empty value, gives
// the built-in gateways with defaultIndex 0; they are not written. Throws RegistryError
// (GetDataFailed) when the key cannot be opened or the data not read, or
// when the file is damaged (SetDataFailed when creating the missing key
// was refused), and
// ConversionError for an index element that is not an integer; the table and
// defaultIndex are unchanged then.
GatewayListRead readGatewayList(Registry& reg, GameKind game, CurrentGatewayTable& table,
                                std::uint8_t& defaultIndex, KeyOpening opening);

// The game's stored value as it is now, read as readGatewayList reads it but without creating
// anything: empty when the key or the value is missing or empty. nullopt when the file cannot be
// read whole, so what it holds is not known.
std::optional<std::string> readGatewayValue(Registry& reg, GameKind game);

// Writes rows 0..rowCount-1 and defaultIndex as the game's gateway value (REG_BINARY),
// replacing it whole, and returns the bytes written. Throws RegistryError
// (SetDataFailed) when the key cannot be opened or the value not written.
std::string writeGatewayList(Registry& reg, GameKind game, const CurrentGatewayTable& table,
                             int rowCount, std::uint8_t defaultIndex);

} // namespace vellicor
