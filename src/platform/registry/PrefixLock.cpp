#include "platform/registry/PrefixLock.h"

#include "platform/registry/RegistryError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <thread>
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
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC); // a lock needs no write access
    if (fd < 0)
        refuse("无法打开锁文件 \"" + file_.string() + "\"：" + std::strerror(errno));

    // Polled, so that the wait has an end; short at first, as writes take milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    auto pause = std::chrono::milliseconds(1);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR) {
            ::close(fd);
            refuse("无法锁定 \"" + file_.string() + "\"：" + std::strerror(error));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            refuse("另一个程序正在写入这个 Wine 前缀的注册表（锁文件 \"" + file_.string() +
                   "\" 被占用超过 " + std::to_string(wait_.count()) + " 毫秒），请稍后再试。");
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    fd_ = fd;
    depth_ = 1;
}

void PrefixLock::unlock() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    ::close(fd_); // releases the flock
    fd_ = -1;
}

} // namespace vellicor
