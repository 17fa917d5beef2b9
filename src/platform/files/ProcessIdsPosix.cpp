/*
 * Signal 0 only probes; any error but ESRCH, such as EPERM, means the process exists.
 */
#include "platform/files/ProcessIds.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace vellicor {

pid_t currentProcessId() {
    return ::getpid();
}

bool processRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace vellicor
