#pragma once

#include <sys/types.h>

namespace vellicor {

// This process's id, and whether a process with the id runs (or may run: an id we may not
// signal counts as running).
pid_t currentProcessId();
bool processRunning(pid_t pid);

} // namespace vellicor
