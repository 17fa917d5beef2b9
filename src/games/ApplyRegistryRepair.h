#pragma once

#include "games/RegistryRepair.h"

namespace vellicor {

class Registry;

enum class RepairOutcome {
    Done,
    FirstKeyNotOpened, // nothing written
};

// Writes the values key by key, in order, each key created when missing. When the first key
// cannot be opened nothing is written. A later key that cannot be opened, or a refused write,
// throws RegistryError("SRegSetDataFailed"); the values written before it stay written.
// Leaves no key open.
RepairOutcome applyRegistryRepair(const RegistryRepair& repair, Registry& registry);

} // namespace vellicor
