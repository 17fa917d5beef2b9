#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vellicor::test {

// Runs argv (argv[0] looked up in PATH, no shell) with WINEPREFIX set to prefix and waits for
// it. Gives the exit status (-1 when it did not run or ended by a signal); its standard
// output goes to *output when given.
int runWithPrefix(const std::filesystem::path& prefix, const std::vector<std::string>& argv,
                  std::string* output = nullptr);

// Waits up to timeoutSeconds for a file to appear; true when it did.
bool waitForFile(const std::filesystem::path& file, int timeoutSeconds);

} // namespace vellicor::test
