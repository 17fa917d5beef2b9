#pragma once

#include "tester/ConnectionTestWorker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vellicor::testing {

// Stands in for the UI thread's event queue: workers post to it, and the test
// runs what was posted on its own thread when it drains the queue.
class QueuedPoster {
public:
    using Duration = std::chrono::milliseconds;

    ConnectionTestWorker::Poster poster() {
        return [this](std::function<void()> call) {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(call));
            posted_.notify_all();
        };
    }

    // Runs posted calls until done() holds or timeout passes; returns done().
    bool drainUntil(const std::function<bool()>& done, Duration timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            std::unique_lock lock(mutex_);
            if (!posted_.wait_until(lock, deadline, [this] { return !queue_.empty(); }))
                return done();
            std::function<void()> call = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            call();
        }
        return true;
    }

    // Runs whatever is posted within the given time.
    void drainFor(Duration time) {
        drainUntil([] { return false; }, time);
    }

    // Waits until count calls are queued, without running them.
    bool waitForQueued(std::size_t count, Duration timeout) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, timeout, [&] { return queue_.size() >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

} // namespace vellicor::testing
