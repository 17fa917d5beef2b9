/*
 * Writes a repair's string values into the registry inside one transaction. Each key is opened
 * only when a value's root or key differs from the value before it.
 */
#include "games/ApplyRegistryRepair.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryTransaction.h"

namespace vellicor {

namespace {

// Closes the key however the writing ends.
class OpenKeyCloser {
public:
    explicit OpenKeyCloser(Registry& registry) : registry_(registry) {}
    ~OpenKeyCloser() { registry_.closeKey(); }
    OpenKeyCloser(const OpenKeyCloser&) = delete;
    OpenKeyCloser& operator=(const OpenKeyCloser&) = delete;

private:
    Registry& registry_;
};

} // namespace

RepairOutcome applyRegistryRepair(const RegistryRepair& repair, Registry& registry) {
    // Declared before the transaction so it is destroyed after it. On every exit the batch ends
    // before the key is closed.
    const OpenKeyCloser closer(registry);
    RegistryTransaction batch(registry);
    const RepairValue* previous = nullptr;
    for (const RepairValue& value : repair.values) {
        if (!previous || previous->root != value.root || previous->key != value.key) {
            registry.setRootKey(value.root);
            if (!registry.openKey(value.key, KeyOpening::Create)) {
                // Only a failure on the first key returns quietly, because the loop has written
                // nothing yet.
                if (!previous)
                    return RepairOutcome::FirstKeyNotOpened;
                throw RegistryError(RegistryRefusal::SetDataFailed, registry.lastError());
            }
        }
        registry.writeString(value.name, value.data);
        previous = &value;
    }
    batch.commit();
    return RepairOutcome::Done;
}

} // namespace vellicor
