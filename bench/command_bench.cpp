// Runs `vellicor --version`, `vellicor list` and a plain C++ hello in turn, each to its exit,
// and prints the paired ratio of the medians of the wall and CPU time of each command to the
// hello's.
//
//   command_bench <hello program> <runs> <vellicor>...
//
// Several builds of vellicor (before and after a change) are measured in the same rounds. The
// list is read from a prefix copied from the registry test data, in a HOME of its own.
#include "ProgramRuns.h"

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
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        bench::execWithHome(command, home);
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: command_bench <hello program> <runs> <vellicor>...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path work = bench::makeWorkFolder("command_bench");
    const fs::path home = work / "home";
    const fs::path prefix = bench::makePrefix(work / "prefix");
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

    const double helloWall = bench::median(wall[0]);
    const double helloCpu = bench::median(cpu[0]);
    std::printf("commands to their exit, %d interleaved runs, medians; plain C++ hello %.2f ms "
                "wall, %.2f ms CPU\n",
                runs, helloWall, helloCpu);
    for (std::size_t c = 1; c < commands.size(); ++c)
        std::printf("  %s %s: %.2f ms wall (ratio %.2f), %.2f ms CPU (ratio %.2f)\n",
                    commands[c][0].c_str(), commands[c][1].c_str(), bench::median(wall[c]),
                    bench::median(wall[c]) / helloWall, bench::median(cpu[c]),
                    bench::median(cpu[c]) / helloCpu);
    return 0;
}
