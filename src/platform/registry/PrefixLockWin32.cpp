/*
 * Serializes writes to a prefix across processes with an exclusive Windows byte-range lock on a
 * .vellicor.lock file in the prefix directory. lock() opens or creates that file and wraps its
 * handle in a C runtime descriptor. It then retries a non-blocking LockFileEx, pausing through
 * LockWait between tries, until the lock is taken or the wait gives up. unlock() and the
 * destructor close the descriptor, which releases the lock. Nested lock() calls only raise a depth
 * count, so each needs a matching unlock(), and only the outermost one closes the file.
 */
#include "platform/registry/PrefixLock.h"

#include "platform/registry/LockWait.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <string>

namespace vellicor {

namespace {

// Every failure to take the lock is thrown as SetDataFailed, the kind a refused registry write
// carries.
[[noreturn]] void refuse(const std::string& why) {
    throw RegistryError(RegistryErrorKind::SetDataFailed, why);
}

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

} // namespace

PrefixLock::PrefixLock(std::filesystem::path prefixDir)
    : file_(std::move(prefixDir) / ".vellicor.lock") {}

PrefixLock::~PrefixLock() {
    if (fd_ >= 0)
        _close(fd_);
}

// LockFileEx on the whole file; the lock ends with the handle, also when the program dies.
void PrefixLock::lock() {
    // The lock is already held by this object, so only the nesting count grows; the matching
    // unlock() calls bring it back down.
    if (depth_ > 0) {
        ++depth_;
        return;
    }
    std::error_code ec;
    // Passing ec keeps create_directories from throwing. If the directory is still missing,
    // CreateFileW fails and that failure is reported instead.
    std::filesystem::create_directories(file_.parent_path(), ec);
    HANDLE file = CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        refuse("无法打开锁文件 \"" + utf8FromPath(file_) + "\"：" + win32ErrorText(GetLastError()));
    // From here on the descriptor owns the handle, so later failures close fd only and never close
    // the handle a second time.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR);
    if (fd < 0) {
        CloseHandle(file);
        refuse("无法打开锁文件 \"" + utf8FromPath(file_) + "\"");
    }

    LockWait waiting(wait_);
    for (;;) {
        OVERLAPPED whole{};
        // LOCKFILE_FAIL_IMMEDIATELY makes the call return at once while another process holds the
        // lock, which leaves the waiting to LockWait. The MAXDWORD pair covers the largest
        // possible range, the whole file.
        if (LockFileEx(handleOf(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                       MAXDWORD, MAXDWORD, &whole))
            break;
        const DWORD error = GetLastError();
        // Only contention is retried; any other error refuses at once.
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            _close(fd);
            refuse("无法锁定 \"" + utf8FromPath(file_) + "\"：" + win32ErrorText(error));
        }
        if (!waiting.pauseBeforeNextTry()) {
            _close(fd);
            refuse("另一个程序正在写入注册表（锁文件 \"" + utf8FromPath(file_) + "\" " +
                   waiting.whyGivenUp() + "），请稍后再试。");
        }
    }
    // The descriptor is stored only after the lock is taken, so a refused lock leaves fd_ and
    // depth_ as they were.
    fd_ = fd;
    depth_ = 1;
}

void PrefixLock::unlock() {
    // An unlock with no lock held is ignored, and a nested one only lowers the count.
    if (depth_ == 0 || --depth_ > 0)
        return;
    _close(fd_); // closing the handle releases the lock
    fd_ = -1;
}

} // namespace vellicor
