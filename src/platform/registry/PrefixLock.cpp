#include "platform/registry/PrefixLock.h"

#include "platform/registry/PrefixLockNative.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Utf8.h"

#include <string>
#include <thread>

namespace vellicor {

using namespace prefix_lock_native;

namespace {

[[noreturn]] void refuse(const std::string& why) {
    throw RegistryError(RegistryRefusal::SetDataFailed, why);
}

} // namespace

PrefixLock::PrefixLock(std::filesystem::path prefixDir)
    : file_(std::move(prefixDir) / ".vellicor.lock") {}

PrefixLock::~PrefixLock() {
    if (fd_ >= 0)
        closeLockFile(fd_);
}

void PrefixLock::lock() {
    if (depth_ > 0) {
        ++depth_;
        return;
    }
    const int fd = openLockFile();
    // Polled, so that the wait has an end; short at first, as writes take milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + wait_;
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        std::string reason;
        const LockAttempt attempt = tryLock(fd, reason);
        if (attempt == LockAttempt::Locked)
            break;
        if (attempt == LockAttempt::Failed) {
            closeLockFile(fd);
            refuse("无法锁定 \"" + utf8FromPath(file_) + "\"：" + reason);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            closeLockFile(fd);
            refuse("另一个程序正在写入" + guardedRegistryText() + "（锁文件 \"" +
                   utf8FromPath(file_) + "\" 被占用超过 " + std::to_string(wait_.count()) +
                   " 毫秒），请稍后再试。");
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    fd_ = fd;
    depth_ = 1;
}

int PrefixLock::openLockFile() const {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string reason;
    bool notAFile = false;
    const int fd = prefix_lock_native::openLockFile(file_, reason, notAFile);
    if (fd < 0)
        refuse((notAFile ? "无法使用锁文件 \"" : "无法打开锁文件 \"") + utf8FromPath(file_) + "\"" +
               (reason.empty() ? "" : "：" + reason));
    return fd;
}

void PrefixLock::unlock() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    closeLockFile(fd_);
    fd_ = -1;
}

} // namespace vellicor
