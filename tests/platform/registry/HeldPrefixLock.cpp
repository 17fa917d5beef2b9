/*
 * Opens, creating if needed, `.vellicor.lock` in the prefix folder and takes an exclusive flock
 * without waiting, throwing if another holder already has it. `release` closes the descriptor,
 * which drops the lock, and can be called again without effect.
 */
#include "HeldPrefixLock.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace vellicor::test {

HeldPrefixLock::HeldPrefixLock(const std::filesystem::path& prefixDir)
    : fd_(::open((prefixDir / ".vellicor.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("cannot hold the prefix lock of " + prefixDir.string());
}

HeldPrefixLock::~HeldPrefixLock() {
    release();
}

void HeldPrefixLock::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace vellicor::test
