#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// The program a command name stands for: a name with a slash as it is, else the first
// executable file of that name in the folders of $PATH. nullopt when there is none.
std::optional<std::filesystem::path> findProgram(std::string_view name);

// This process's environment with name set to value (added, or in place of its old value).
std::vector<std::string> environmentWith(std::string_view name, std::string_view value);
// env ("NAME=value" entries) with name set to value likewise.
std::vector<std::string> environmentWith(std::string_view name, std::string_view value,
                                         std::vector<std::string> env);

// Starts program with args as its argv (args[0] first), in its own session, in workDir, with
// env as its environment and stdin from /dev/null, and does not wait for it: the program
// outlives us and leaves no zombie. No shell sees the arguments. Returns 0 once the program
// runs, else the errno of what failed (the exec, the folder change, the forks).
int startDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, const std::filesystem::path& workDir);

} // namespace vellicor
