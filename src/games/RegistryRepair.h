#pragma once

#include "data/GatewayTables.h"
#include "platform/registry/Registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// One string value the repair writes. Texts are GBK.
struct RepairValue {
    RootKey root;
    std::string key;
    std::string name;
    std::string data;

    bool operator==(const RepairValue&) const = default;
};

// The install entries of a game, made to point at the folder of its game file: the folder
// (with its trailing backslash) and the values in the order they are written, key by key.
struct RegistryRepair {
    std::string directory;
    std::vector<RepairValue> values;
};

// windowsFile is the game file's Windows path (GBK) as the game finds it.
RegistryRepair makeRegistryRepair(GameKind game, std::string_view windowsFile);

} // namespace vellicor
