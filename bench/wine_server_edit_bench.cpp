// An edit while a Wine server holds the prefix: `vellicor set-default`, which reads the list
// through the server and writes it back, against Wine's own `wine reg add` of the same value
// through the same server, interleaved, each changing the value; prints the medians of the wall
// time and the median of the ratios of each edit to the reg add after it. Beside them: the same reg
// add with reg named by its Windows path (one Windows process where a bare `reg` makes two), a
// `wine reg export` of the key, and `vellicor --version` (the program's own start).
//
//   wine_server_edit_bench <wine prefixes folder|-> <rounds> <vellicor>...
//
// The prefix is a copy of <wine prefixes folder>/booted (a test run's: build/wine-prefixes), or
// with "-" of one booted here (tens of seconds). Several builds of vellicor (before and after a
// change) are measured in the same rounds against the same server.
#include "ProgramRuns.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kWar3Key = "HKCU\\Software\\Blizzard Entertainment\\Warcraft III";
const std::string kValueName = "Battle.net Gateways";

struct Run {
    double wallMs = 0;
    std::string output;
};

// Runs command (looked up in PATH) to its end, its output into a file (never a pipe: the programs
// Wine starts with a server inherit it); the bench stops when it fails.
Run run(const std::vector<std::string>& command, const fs::path& outputFile) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Run done;
    done.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::ifstream in(outputFile, std::ios::binary);
    done.output.assign(std::istreambuf_iterator<char>(in), {});
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "wine_server_edit_bench: %s %s failed: %s\n", command[0].c_str(),
                     command.size() > 1 ? command[1].c_str() : "", done.output.c_str());
        std::exit(1);
    }
    return done;
}

// The value's data as `wine reg query` prints it: hex digits, as `wine reg add /d` takes them.
std::string queriedHex(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.find("REG_BINARY") != std::string::npos) {
            std::istringstream words(line);
            std::string word;
            std::string last;
            while (words >> word)
                last = word;
            return last;
        }
    std::fprintf(stderr, "wine_server_edit_bench: no value in %s\n", output.c_str());
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: wine_server_edit_bench <wine prefixes folder|-> <rounds> "
                             "<vellicor>...\n");
        return 2;
    }
    const bool bootHere = std::string(argv[1]) == "-";
    const int rounds = std::max(1, std::atoi(argv[2]));
    std::vector<std::string> builds;
    for (int i = 3; i < argc; ++i)
        builds.push_back(fs::absolute(argv[i]).string());
    const fs::path work = bench::makeWorkFolder("wine_server_edit_bench");
    const fs::path output = work / "output";
    const std::string script = VELLICOR_WINE_PREFIX_SCRIPT;
    const fs::path prefixes = bootHere ? work / "prefixes" : fs::absolute(argv[1]);
    const fs::path prefix = work / "prefix";
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (bootHere)
        run({script, "setup", prefixes.string()}, output);
    run({script, "copy", prefixes.string(), prefix.string()}, output);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    run({script, "start", prefix.string()}, output);

    const auto v = [&](const std::string& build, std::vector<std::string> words) {
        words.insert(words.begin(), build);
        words.insert(words.end(), {"--game", "war3", "--prefix", prefix.string()});
        return words;
    };
    // Two gateways; each round makes b the default with each build, then a with Wine's reg add.
    run(v(builds.front(), {"add", "A", "8", "a.example"}), output);
    run(v(builds.front(), {"add", "B", "8", "b.example"}), output);
    run(v(builds.front(), {"set-default", "a.example"}), output);
    const std::string defaultA =
        queriedHex(run({"wine", "reg", "query", kWar3Key, "/v", kValueName}, output).output);

    std::vector<std::pair<std::string, std::vector<std::string>>> commands;
    for (const std::string& build : builds) {
        commands.push_back({build + " set-default", v(build, {"set-default", "b.example"})});
        commands.push_back({"  wine reg add",
                            {"wine", "reg", "add", kWar3Key, "/v", kValueName, "/t", "REG_BINARY",
                             "/d", defaultA, "/f"}});
    }
    commands.push_back({"wine C:\\windows\\system32\\reg.exe add",
                        {"wine", "C:\\windows\\system32\\reg.exe", "add", kWar3Key, "/v",
                         kValueName, "/t", "REG_BINARY", "/d", defaultA, "/f"}});
    commands.push_back({"wine reg export of the key",
                        {"wine", "reg", "export", kWar3Key, "C:\\windows\\temp\\bench.reg", "/y"}});
    commands.push_back({"vellicor --version", {builds.front(), "--version"}});
    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t c = 0; c < commands.size(); ++c)
            times[c].push_back(run(commands[c].second, output).wallMs);
    run({script, "end", prefix.string()}, output);
    fs::remove_all(work);

    std::printf("an edit through a running Wine server, %d interleaved rounds, medians of the wall "
                "time:\n",
                rounds);
    // Each edit against the reg add right after it: a load that comes and goes on the machine
    // weighs on both alike.
    for (std::size_t b = 0; b < builds.size(); ++b) {
        std::vector<double> ratios;
        for (int round = 0; round < rounds; ++round)
            ratios.push_back(times[2 * b][round] / times[2 * b + 1][round]);
        std::printf("  %s set-default: %.1f ms; wine reg add of the same value: %.1f ms; paired "
                    "ratio %.2f\n",
                    builds[b].c_str(), bench::median(times[2 * b]), bench::median(times[2 * b + 1]),
                    bench::median(ratios));
    }
    for (std::size_t c = 2 * builds.size(); c < commands.size(); ++c)
        std::printf("  %s: %.1f ms\n", commands[c].first.c_str(), bench::median(times[c]));
    return 0;
}
