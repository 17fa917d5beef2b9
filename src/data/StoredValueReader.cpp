/*
 * Runs readGatewayValue for one prefix and game on a std::async thread and hands the result, or
 * nullopt, to done. The future reading_ is what busy polls and the destructor waits on.
 */
#include "data/StoredValueReader.h"

#include "data/GatewayListStore.h"
#include "platform/registry/Registry.h"

#include <chrono>

namespace vellicor {

StoredValueReader::StoredValueReader() = default;

StoredValueReader::~StoredValueReader() {
    // Waiting here keeps the thread's use of this and registry_ from outliving them.
    if (reading_.valid())
        reading_.wait();
}

bool StoredValueReader::busy() const {
    return reading_.valid() &&
           reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// A failed read is not an empty list: Wine's failure leaves the value unknown.
void StoredValueReader::start(const std::filesystem::path& prefix, GameKind game, Done done) {
    // A start while busy is dropped, and its done is never called.
    if (busy())
        return;
    // The registry object is kept for the same prefix and replaced for another one; this only runs
    // when no read is under way, so the thread never sees it swapped.
    if (registry_ == nullptr || registry_->prefixDir() != prefix)
        registry_ = std::make_unique<Registry>(prefix);
    reading_ = std::async(std::launch::async, [this, prefix, game, done = std::move(done)] {
        Read read{prefix, game, std::nullopt};
        try {
            read.value = readGatewayValue(*registry_, game);
            // Any damage noted in the file turns a value that was read into unknown.
            if (!registry_->fileDamage().empty())
                read.value.reset();
        } catch (...) {
            read.value.reset();
        }
        done(std::move(read));
    });
}

} // namespace vellicor
