#pragma once

#include <string>

namespace vellicor {

// Without a command the program is the window: the window program installed beside this one
// runs with these arguments, on Linux in this process, on Windows as a process of its own
// (the window has no console), and this one ends. Returns only when it cannot run, having said
// why, or on Windows once it runs.
int openWindowProgram(const std::string& programName, char** argv);

} // namespace vellicor
