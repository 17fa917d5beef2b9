#pragma once

#include "data/GatewayTables.h"
#include "platform/registry/Registry.h"

#include <cstdint>

namespace vellicor {

struct GatewayListRead {
    int rowCount;
    bool installedBuiltIns; // the value was missing or empty; the caller stores the list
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

// Writes rows 0..rowCount-1 and defaultIndex as the game's gateway value (REG_BINARY),
// replacing it whole. Throws RegistryError (SetDataFailed) when the key
// cannot be opened or the value not written.
void writeGatewayList(Registry& reg, GameKind game, const CurrentGatewayTable& table, int rowCount,
                      std::uint8_t defaultIndex);

} // namespace vellicor
