/*
 * Runs calls from other threads on the owning thread, through a deque guarded by a mutex with a
 * condition variable that wakes the runner.
 */
#include "cli/CallQueue.h"

namespace vellicor {

void CallQueue::post(std::function<void()> call) {
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    posted_.notify_one();
}

void CallQueue::runUntil(const std::function<bool()>& done) {
    while (!done()) {
        std::unique_lock lock(mutex_);
        // Blocks while the queue is empty, so done() is checked again only after a call has run.
        // The lock is dropped first, so a call may post more.
        posted_.wait(lock, [this] { return !calls_.empty(); });
        std::function<void()> call = std::move(calls_.front());
        calls_.pop_front();
        lock.unlock();
        call();
    }
}

} // namespace vellicor
