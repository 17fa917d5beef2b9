#include "platform/registry/PrefixLockNative.h"

#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace vellicor::prefix_lock_native {

int openLockFile(const std::filesystem::path& file, OpenFailure&, std::string& reason) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = win32ErrorText(GetLastError());
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR);
    if (fd < 0)
        CloseHandle(handle);
    return fd;
}

// LockFileEx on the whole file; the lock ends with the handle, also when the program dies.
LockAttempt tryLock(int fd, std::string& reason) {
    OVERLAPPED whole{};
    if (LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)),
                   LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole))
        return LockAttempt::Locked;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
        return LockAttempt::Busy;
    reason = win32ErrorText(error);
    return LockAttempt::Failed;
}

void closeLockFile(int fd) {
    _close(fd); // closing the handle releases the lock
}

std::string guardedRegistryText() {
    return "注册表";
}

} // namespace vellicor::prefix_lock_native
