/*
 * A single lock-free atomic flag: requestEnd sets it, endRequested reads it, and nothing here
 * clears it.
 */
#include "platform/EndRequest.h"

#include <atomic>

namespace vellicor {

namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

} // namespace

void requestEnd() noexcept {
    requested = true;
}

bool endRequested() noexcept {
    return requested;
}

} // namespace vellicor
