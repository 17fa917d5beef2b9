#pragma once

#include <string>

namespace vellicor {

// Without a command the program is the window: the window program installed beside this one
// runs in this process, with these arguments. Returns only when it cannot run, having said why.
int openWindowProgram(const std::string& programName, char** argv);

} // namespace vellicor
