/*
 * Paces retries for a lock, with pauses that double from 1 ms up to 20 ms, until the deadline set
 * at construction passes or an end is requested.
 */
#include "platform/registry/LockWait.h"

#include "platform/EndRequest.h"

#include <algorithm>
#include <thread>

namespace vellicor {

LockWait::LockWait(std::chrono::milliseconds wait)
    : wait_(wait), deadline_(std::chrono::steady_clock::now() + wait) {}

bool LockWait::pauseBeforeNextTry() {
    if (endRequested() || std::chrono::steady_clock::now() >= deadline_)
        return false;
    std::this_thread::sleep_for(pause_);
    // The pauses run 1, 2, 4, 8, 16 ms, then 20 ms for each try after that.
    pause_ = std::min(pause_ * 2, std::chrono::milliseconds(20));
    return true;
}

std::string LockWait::whyGivenUp() const {
    if (endRequested())
        return "被占用，程序正在退出，不再等待";
    return "被占用超过 " + std::to_string(wait_.count()) + " 毫秒";
}

} // namespace vellicor
