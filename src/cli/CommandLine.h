#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace vellicor {

// The Wine prefix the user chose last in the window, if any.
using RememberedPrefix = std::function<std::optional<std::filesystem::path>()>;

// Exit statuses of the command line.
constexpr int kExitSuccess = 0;
constexpr int kExitFailed = 1; // refused or failed, the reason on stderr
constexpr int kExitUsage = 2;

// Runs one command of the command line without a window or a display (see isCommandLineRun).
// The registry is the prefix of --prefix, else as the window chooses it.
int runCommandLine(int argc, char** argv, const RememberedPrefix& rememberedPrefix);

} // namespace vellicor
