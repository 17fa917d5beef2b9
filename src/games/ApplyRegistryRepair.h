#pragma once

#include "games/RegistryRepair.h"

namespace vellicor {

class Registry;

enum class RepairOutcome {
    Done,
    FirstKeyNotOpened, // nothing written
};

// Writes the values key by key, in order, each key created when missing, as one change of the
// registry files: all of it or nothing. When the first key cannot be opened nothing is written.
// A later key that cannot be opened, or a refused write or commit (Wine running), throws
// RegistryError (SetDataFailed) with its reason, and nothing is written either. Leaves no
// key open.
RepairOutcome applyRegistryRepair(const RegistryRepair& repair, Registry& registry);

} // namespace vellicor
