#pragma once

#include <chrono>
#include <filesystem>

namespace vellicor {

// Our own lock on the registry of one prefix: an exclusive lock on the file ".vellicor.lock" in
// the prefix (on Windows, in the program's data folder), a file Wine does not know; flock on
// Linux, LockFileEx on Windows. Every write holds it from re-reading the registry to writing it,
// so two programs cannot each write back a copy that misses the other's change.
// Recursive within one object; meets lock()/unlock() of the standard lock guards. A lock file
// that is a link, a FIFO or anything but a regular file is refused, not followed.
class PrefixLock {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    explicit PrefixLock(std::filesystem::path prefixDir);
    ~PrefixLock();
    PrefixLock(const PrefixLock&) = delete;
    PrefixLock& operator=(const PrefixLock&) = delete;

    // Waits at most the wait time for the lock. Throws RegistryError (SetDataFailed) with
    // the reason when it cannot be had: whatever was to be written is then refused.
    void lock();
    void unlock();
    bool held() const { return depth_ > 0; }

    void setWait(std::chrono::milliseconds wait) { wait_ = wait; }
    std::chrono::milliseconds wait() const { return wait_; }
    const std::filesystem::path& file() const { return file_; }

private:
    int openLockFile() const;

    std::filesystem::path file_;
    std::chrono::milliseconds wait_ = kDefaultWait;
    int fd_ = -1;
    int depth_ = 0;
};

} // namespace vellicor
