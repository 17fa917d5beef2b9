#include "platform/registry/PrefixLockNative.h"

#include "platform/SystemErrorText.h"
#include "platform/files/ReadableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor::prefix_lock_native {

// Never through a link, never a FIFO or a device: run by root on another user's prefix, a
// planted link would otherwise make the program create or lock a file elsewhere.
int openLockFile(const std::filesystem::path& file, OpenFailure& failure, std::string& reason) {
    const auto refuseKind = [&](mode_t mode) {
        failure = OpenFailure::NotAFile;
        reason = notRegularFileText(mode);
        return -1;
    };
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return refuseKind(info.st_mode); // looked at first, so that no device is ever opened
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    int error = errno;
    if (fd < 0 && (error == EACCES || error == EROFS || error == EPERM)) {
        fd = ::open(file.c_str(), O_RDONLY | kFlags); // a lock needs no write access
        if (fd < 0 && errno != ENOENT)
            error = errno; // else there is none and none can be made: the first reason is true
    }
    if (fd < 0 && error == ELOOP)
        return refuseKind(S_IFLNK);
    if (fd < 0) {
        failure = error == EACCES || error == EROFS || error == EPERM
                      ? OpenFailure::PrefixNotWritable
                      : OpenFailure::Other;
        reason = systemErrorText(error);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuseKind(info.st_mode); // put there meanwhile
    }
    return fd;
}

LockAttempt tryLock(int fd, std::string& reason) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return LockAttempt::Locked;
    if (errno == EWOULDBLOCK || errno == EINTR)
        return LockAttempt::Busy;
    reason = systemErrorText(errno);
    return LockAttempt::Failed;
}

void closeLockFile(int fd) {
    ::close(fd); // releases the flock
}

std::string guardedRegistryText() {
    return "这个 Wine 前缀的注册表";
}

} // namespace vellicor::prefix_lock_native
