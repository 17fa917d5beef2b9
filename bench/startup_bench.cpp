// Starts the window program and a bare Qt window in turn, each until its first top-level window
// is mapped on the X display, and prints the paired ratio of the medians of the start-up time
// and of the peak RSS at that moment. Run under xvfb-run; no window manager is needed.
//
//   startup_bench <bare window program> <runs> <window program>...
//
// Several window programs (a build before and after a change) are measured in the same rounds.
// Each opens a prefix copied from the registry test data, in a HOME of their own.
#include "ProgramRuns.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Sample {
    double milliseconds = 0;
    long rssKb = 0;
};

long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Watches the root window for a child being mapped.
class MapWatch {
public:
    MapWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            std::fprintf(stderr, "startup_bench: no X display (run under xvfb-run)\n");
            std::exit(2);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~MapWatch() { xcb_disconnect(connection_); }

    // Waits for the next map of a top-level window; false when the time runs out.
    bool waitForMap(int timeoutMs) {
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return true;
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, 20);
        }
        return false;
    }

    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

private:
    xcb_connection_t* connection_;
};

Sample runOnce(MapWatch& watch, const std::vector<std::string>& command, const fs::path& home) {
    watch.drain();
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0)
        bench::execWithHome(command, home);
    Sample sample;
    if (!watch.waitForMap(30000)) {
        std::fprintf(stderr, "startup_bench: %s mapped no window\n", command[0].c_str());
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::exit(1);
    }
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    sample.rssKb = peakRssKb(pid);
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return sample;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: startup_bench <bare window program> <runs> <window program>...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path work = bench::makeWorkFolder("startup_bench");
    const fs::path home = work / "home";

    // Each window program gets a prefix of its own, made on its first (uncounted) start.
    MapWatch watch;
    std::vector<std::vector<std::string>> programs;
    for (int i = 3; i < argc; ++i) {
        const fs::path prefix = bench::makePrefix(work / ("prefix" + std::to_string(i)));
        programs.push_back({argv[i], "--prefix", prefix.string()});
        runOnce(watch, programs.back(), home);
    }
    const std::vector<std::string> bare{argv[1]};
    std::vector<std::vector<double>> times(programs.size() + 1);
    std::vector<std::vector<double>> rss(programs.size() + 1);
    for (int i = 0; i < runs; ++i) {
        for (std::size_t p = 0; p <= programs.size(); ++p) {
            const Sample sample = runOnce(watch, p < programs.size() ? programs[p] : bare, home);
            times[p].push_back(sample.milliseconds);
            rss[p].push_back(static_cast<double>(sample.rssKb));
        }
    }
    fs::remove_all(work);

    const double bareTime = bench::median(times.back());
    const double bareRss = bench::median(rss.back());
    std::printf("start-up to mapped window, %d interleaved runs, medians; bare Qt window %.1f ms, "
                "%.0f kB\n",
                runs, bareTime, bareRss);
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("  %s: %.1f ms (ratio %.2f), RSS %.0f kB (ratio %.2f)\n",
                    programs[p][0].c_str(), bench::median(times[p]),
                    bench::median(times[p]) / bareTime, bench::median(rss[p]),
                    bench::median(rss[p]) / bareRss);
    return 0;
}
