/*
 * Waits for one host's shared look-up until a deadline, and cancel can end the wait from another
 * thread. The cancelled flag lives in Waiter. It is guarded by the Pending's mutex when there is a
 * look-up and by Waiter's own mutex otherwise.
 */
#include "platform/net/HostLookup.h"

#include "platform/net/HostLookups.h"

#include <mutex>
#include <stdexcept>

namespace vellicor {

struct HostLookup::Waiter {
    std::string host;
    std::shared_ptr<HostLookups::Pending> pending; // none when too many were in flight
    std::mutex mutex;                              // guards cancelled without a look-up
    bool cancelled = false;                        // under the look-up's mutex when there is one
};

HostLookup::HostLookup(HostLookups& lookups, const std::string& host)
    : waiter_(std::make_unique<Waiter>()) {
    waiter_->host = host;
    waiter_->pending = lookups.start(host);
}

HostLookup::~HostLookup() = default;

HostLookup::Result HostLookup::wait(std::chrono::steady_clock::time_point deadline) {
    HostLookups::Pending* pending = waiter_->pending.get();
    // No look-up was started, so there is nothing to wait for.
    if (!pending) {
        std::lock_guard lock(waiter_->mutex);
        if (waiter_->cancelled)
            return {Status::Cancelled, 0, {}};
        return {Status::Failed, 0, "too many name look-ups in flight to look up " + waiter_->host};
    }
    std::unique_lock lock(pending->mutex);
    // The predicate also wakes on cancel, which notifies this condition variable under the same
    // mutex.
    const bool ended = pending->changed.wait_until(
        lock, deadline, [&] { return pending->done || waiter_->cancelled; });
    // Cancel wins over a result that arrived at the same moment.
    if (waiter_->cancelled)
        return {Status::Cancelled, 0, {}};
    if (!ended)
        return {Status::TimedOut, 0, {}};
    return pending->result;
}

void HostLookup::cancel() {
    HostLookups::Pending* pending = waiter_->pending.get();
    std::lock_guard lock(pending ? pending->mutex : waiter_->mutex);
    waiter_->cancelled = true;
    if (pending)
        pending->changed.notify_all();
}

} // namespace vellicor
