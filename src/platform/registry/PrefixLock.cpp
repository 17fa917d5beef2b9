#include "platform/registry/PrefixLock.h"

#include "platform/SystemErrorText.h"
#include "platform/files/ReadableFile.h"
#include "platform/registry/LockWait.h"
#include "platform/registry/RegistryError.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw RegistryError(RegistryErrorKind::SetDataFailed, why);
}

} // namespace

PrefixLock::PrefixLock(std::filesystem::path prefixDir)
    : file_(std::move(prefixDir) / ".vellicor.lock") {}

PrefixLock::~PrefixLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

void PrefixLock::lock() {
    if (depth_ > 0) {
        ++depth_;
        return;
    }
    const int fd = openLockFile();
    // Polled, so that the wait has an end.
    LockWait waiting(wait_);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            refuse("无法锁定 \"" + file_.string() + "\"：" + systemErrorText(error));
        }
        if (!waiting.pauseBeforeNextTry()) {
            ::close(fd);
            refuse("另一个程序正在写入这个 Wine 前缀的注册表（锁文件 \"" + file_.string() + "\" " +
                   waiting.whyGivenUp() + "），请稍后再试。");
        }
    }
    fd_ = fd;
    depth_ = 1;
}

// Never through a link, never a FIFO or a device: run by root on another user's prefix, a
// planted link would otherwise make the program create or lock a file elsewhere.
int PrefixLock::openLockFile() const {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const auto refuseKind = [this](mode_t mode) {
        refuse("无法使用锁文件 \"" + file_.string() + "\"：" + notRegularFileText(mode));
    };
    struct stat info {};
    if (::lstat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        refuseKind(info.st_mode); // looked at first, so that no device is ever opened
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    int error = errno;
    if (fd < 0 && (error == EACCES || error == EROFS || error == EPERM)) {
        fd = ::open(file_.c_str(), O_RDONLY | kFlags); // a lock needs no write access
        if (fd < 0 && errno != ENOENT)
            error = errno; // else there is none and none can be made: the first reason is true
    }
    if (fd < 0 && error == ELOOP)
        refuseKind(S_IFLNK);
    if (fd < 0)
        refuse("无法打开锁文件 \"" + file_.string() + "\"：" + systemErrorText(error));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refuseKind(info.st_mode); // put there meanwhile
    }
    return fd;
}

void PrefixLock::unlock() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    ::close(fd_); // releases the flock
    fd_ = -1;
}

} // namespace vellicor
