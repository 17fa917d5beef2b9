/*
 * Begins the store's transaction when constructed and aborts it when destroyed unless commit()
 * ran. open_ is cleared before committing, so a commit that throws is not aborted again by the
 * destructor.
 */
#include "platform/registry/RegistryTransaction.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"

namespace vellicor {

RegistryTransaction::RegistryTransaction(Registry& reg) : store_(*reg.store_) {
    store_.beginTransaction();
}

RegistryTransaction::~RegistryTransaction() {
    if (open_)
        store_.abortTransaction();
}

void RegistryTransaction::commit() {
    if (!open_)
        return;
    open_ = false;
    store_.commitTransaction();
}

} // namespace vellicor
