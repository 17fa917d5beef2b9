#include "platform/registry/PrefixLock.h"

#include "platform/registry/LockWait.h"
#include "platform/registry/PrefixLockNative.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Utf8.h"

#include <string>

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
    // Polled, so that the wait has an end.
    LockWait waiting(wait_);
    for (;;) {
        std::string reason;
        const LockAttempt attempt = tryLock(fd, reason);
        if (attempt == LockAttempt::Locked)
            break;
        if (attempt == LockAttempt::Failed) {
            closeLockFile(fd);
            refuse("无法锁定 \"" + utf8FromPath(file_) + "\"：" + reason);
        }
        if (!waiting.pauseBeforeNextTry()) {
            closeLockFile(fd);
            refuse("另一个程序正在写入" + guardedRegistryText() + "（锁文件 \"" +
                   utf8FromPath(file_) + "\" " + waiting.whyGivenUp() + "），请稍后再试。");
        }
    }
    fd_ = fd;
    depth_ = 1;
}

int PrefixLock::openLockFile() const {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    OpenFailure failure = OpenFailure::Other;
    std::string reason;
    const int fd = prefix_lock_native::openLockFile(file_, failure, reason);
    if (fd >= 0)
        return fd;
    const std::string because = reason.empty() ? "" : "：" + reason;
    switch (failure) {
    case OpenFailure::NotAFile:
        refuse("无法使用锁文件 \"" + utf8FromPath(file_) + "\"" + because);
    case OpenFailure::PrefixNotWritable:
        // A prefix the user may not write is what they need to hear of, not our file in it.
        refuse("无法写入 Wine 前缀 \"" + utf8FromPath(file_.parent_path()) + "\"" + because);
    case OpenFailure::Other:
        break;
    }
    refuse("无法打开锁文件 \"" + utf8FromPath(file_) + "\"" + because);
}

void PrefixLock::unlock() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    closeLockFile(fd_);
    fd_ = -1;
}

} // namespace vellicor
