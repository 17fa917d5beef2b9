/*
 * Builds a Registry over a Wine prefix and moves it to another prefix. A switch is refused with
 * logic_error while a transaction is open.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/WinePrefixStore.h"

#include <stdexcept>

namespace vellicor {

Registry::Registry(std::filesystem::path prefixDir)
    : Registry(std::make_unique<WinePrefixStore>(std::move(prefixDir))) {}

void Registry::switchPrefix(std::filesystem::path prefixDir) {
    if (store_->inTransaction())
        throw std::logic_error("a registry transaction is open on " + store_->prefixDir().string());
    // The new store keeps the old store's lock wait. The Wine server writes made through the old
    // store are added to earlierServerWrites_ before that store is dropped.
    auto store = std::make_unique<WinePrefixStore>(std::move(prefixDir));
    store->setLockWait(store_->lockWait());
    closeKey();
    earlierServerWrites_ += store_->wineServerWrites();
    store_ = std::move(store);
}

} // namespace vellicor
