/*
 * Opens a handle with SYNCHRONIZE rights and waits on it with a zero timeout: WAIT_TIMEOUT means
 * the process still runs, and access denied counts as running.
 */
#include "platform/files/ProcessIds.h"

#include <windows.h>

namespace vellicor {

pid_t currentProcessId() {
    return static_cast<pid_t>(GetCurrentProcessId());
}

bool processRunning(pid_t pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

} // namespace vellicor
