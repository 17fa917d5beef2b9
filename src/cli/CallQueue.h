#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace vellicor {

// Calls handed over from other threads, run by the thread that owns the queue: the command
// line's stand-in for a window's event loop.
class CallQueue {
public:
    // Any thread: queues the call and returns.
    void post(std::function<void()> call);
    // The owning thread: runs the queued calls, waiting for more, until done() is true.
    void runUntil(const std::function<bool()>& done);

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> calls_;
};

} // namespace vellicor
