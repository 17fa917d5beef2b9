#pragma once

#include <filesystem>
#include <string>

namespace vellicor {

// The program named name in the folder of the running program's own file (links resolved), so
// that programs installed side by side find each other wherever they were put. Empty when the
// running program's file cannot be told.
std::filesystem::path programBesideThisOne(const std::string& name);

// Runs program in this process, with argv (program's path first, the rest as given) and this
// environment: the process id stays, so whoever waits on it or signals it reaches the program.
// Returns only when the program could not be run, with the errno of what failed.
int replaceThisProcess(const std::filesystem::path& program, char** argv);

} // namespace vellicor
