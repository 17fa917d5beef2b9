#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vellicor {

// How a program run to its end ended: its exit code and what it wrote to its output and error
// streams, or why it could not be started or was stopped.
struct WaitedRun {
    bool finished = false; // it ran and exited by itself within the time allowed
    int exitCode = -1;
    std::string output;  // stdout and stderr, in the order written
    std::string failure; // why it did not finish (UTF-8, for the user); empty when it did
};

// Runs program with args as its argv (args[0] first) and env as its environment, stdin from
// /dev/null, and waits for it at most `limit`; one that takes longer is killed. Its output goes
// through an unnamed file, never a pipe: a program may leave children that hold a pipe open
// long after it ended (Wine's services do).
WaitedRun runAndWait(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, std::chrono::milliseconds limit);

} // namespace vellicor
