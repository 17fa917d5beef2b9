#include "platform/registry/RegistryTransaction.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHiveSet.h"

namespace vellicor {

RegistryTransaction::RegistryTransaction(Registry& reg) : hives_(*reg.hives_) {
    hives_.beginTransaction();
}

RegistryTransaction::~RegistryTransaction() {
    if (open_)
        hives_.abortTransaction();
}

void RegistryTransaction::commit() {
    if (!open_)
        return;
    open_ = false;
    hives_.commitTransaction();
}

} // namespace vellicor
