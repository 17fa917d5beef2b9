#pragma once

#include <chrono>
#include <string>

namespace vellicor {

// The wait for a lock another program holds, tried again and again: short pauses at first, as
// writes take milliseconds, until the wait is over. Once a signal has asked the program to end
// the lock is tried once, without waiting, so the end never waits out another program's write.
class LockWait {
public:
    explicit LockWait(std::chrono::milliseconds wait);

    // Pauses before the next try; false, at once, when there is to be none.
    bool pauseBeforeNextTry();
    // Why the wait gave up, to follow "lock file ... ".
    std::string whyGivenUp() const;

private:
    std::chrono::milliseconds wait_;
    std::chrono::steady_clock::time_point deadline_;
    std::chrono::milliseconds pause_{1};
};

} // namespace vellicor
