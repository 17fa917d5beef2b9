#pragma once

// What the benches that start the program share: its own home, a prefix copied from the
// registry test data, the start of a run and the medians of the rounds.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

// A folder of the bench's own under the temporary folder, with home/ in it.
inline std::filesystem::path makeWorkFolder(const std::string& benchName) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / (benchName + "." + std::to_string(::getpid()));
    std::filesystem::create_directories(work / "home");
    std::filesystem::permissions(work / "home", std::filesystem::perms::owner_all);
    return work;
}

inline std::filesystem::path makePrefix(const std::filesystem::path& prefix) {
    std::filesystem::create_directories(prefix);
    for (const char* file : {"user.reg", "system.reg"})
        std::filesystem::copy_file(std::filesystem::path(VELLICOR_WINE_REG_DATA) / file,
                                   prefix / file);
    return prefix;
}

// In the child of a fork: runs command (its program first) with home as HOME and its XDG
// folders, without $WINEPREFIX. Never returns.
[[noreturn]] inline void execWithHome(const std::vector<std::string>& command,
                                      const std::filesystem::path& home) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    ::unsetenv("WINEPREFIX");
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
