#pragma once

#include <filesystem>

namespace vellicor::test {

// Another writer holding the prefix's lock: a flock of its own on ".vellicor.lock". Locks of
// two opens of the file exclude each other even within one process.
class HeldPrefixLock {
public:
    explicit HeldPrefixLock(const std::filesystem::path& prefixDir);
    ~HeldPrefixLock();
    HeldPrefixLock(const HeldPrefixLock&) = delete;
    HeldPrefixLock& operator=(const HeldPrefixLock&) = delete;
    void release();

private:
    int fd_ = -1;
};

} // namespace vellicor::test
