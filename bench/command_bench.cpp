// Runs `vellicor --version`, `vellicor list` and a plain C++ hello in turn, each to its exit,
// and prints the paired ratio of the medians of the wall and CPU time of each command to the
// hello's.
//
//   command_bench <hello program> <runs> <vellicor>...
//
// Several builds of vellicor (before and after a change) are measured in the same rounds. The
// list is read from a prefix copied from the registry test data, in a HOME of its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
};

double milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

Sample runOnce(const std::vector<std::string>& command, const fs::path& home) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        ::unsetenv("WINEPREFIX");
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Sample sample;
    sample.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "command_bench: %s %s failed\n", command[0].c_str(),
                     command.size() > 1 ? command[1].c_str() : "");
        std::exit(1);
    }
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: command_bench <hello program> <runs> <vellicor>...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path work =
        fs::temp_directory_path() / ("command_bench." + std::to_string(::getpid()));
    const fs::path home = work / "home";
    const fs::path prefix = work / "prefix";
    fs::create_directories(home);
    fs::create_directories(prefix);
    for (const char* file : {"user.reg", "system.reg"})
        fs::copy_file(fs::path(VELLICOR_WINE_REG_DATA) / file, prefix / file);

    std::vector<std::vector<std::string>> commands{{argv[1]}};
    for (int i = 3; i < argc; ++i) {
        commands.push_back({argv[i], "--version"});
        commands.push_back({argv[i], "list", "--prefix", prefix.string()});
    }
    for (const auto& command : commands)
        runOnce(command, home); // warms the page cache, uncounted
    std::vector<std::vector<double>> wall(commands.size());
    std::vector<std::vector<double>> cpu(commands.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const Sample sample = runOnce(commands[c], home);
            wall[c].push_back(sample.wallMs);
            cpu[c].push_back(sample.cpuMs);
        }
    }
    fs::remove_all(work);

    const double helloWall = median(wall[0]);
    const double helloCpu = median(cpu[0]);
    std::printf("commands to their exit, %d interleaved runs, medians; plain C++ hello %.2f ms "
                "wall, %.2f ms CPU\n",
                runs, helloWall, helloCpu);
    for (std::size_t c = 1; c < commands.size(); ++c)
        std::printf("  %s %s: %.2f ms wall (ratio %.2f), %.2f ms CPU (ratio %.2f)\n",
                    commands[c][0].c_str(), commands[c][1].c_str(), median(wall[c]),
                    median(wall[c]) / helloWall, median(cpu[c]), median(cpu[c]) / helloCpu);
    return 0;
}
