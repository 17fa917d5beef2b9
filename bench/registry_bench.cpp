// The registry files of a real Wine prefix are large: a new prefix's system.reg is about
// 1.7 MB and grows to tens of MB. Every write re-reads the file and replaces it whole, so that
// is the cost that counts. The benchmarks grow a Wine-made system.reg to 2 and 20 MB.
#include "platform/registry/HiveParser.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <sstream>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Heap in use and its peak, to tell how much memory a file of a given size takes.
namespace {
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};
} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size + alignof(std::max_align_t));
    if (block == nullptr)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = heapInUse += size;
    for (std::size_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return static_cast<char*>(block) + alignof(std::max_align_t);
}

// GCC takes the free() of a block this operator new made for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* pointer) noexcept {
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - alignof(std::max_align_t);
    heapInUse -= *static_cast<std::size_t*>(block);
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}

using namespace vellicor;

namespace {

constexpr std::size_t kTargetSize = 2 * 1024 * 1024;
const std::string kGameKey = "Software\\Blizzard Entertainment\\Starcraft";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Key blocks in Wine's own form: texts, numbers and wrapped binary data.
std::string grownSystemReg() {
    std::string text = readFile(VELLICOR_WINE_SYSTEM_REG);
    char block[1024];
    for (int i = 0; text.size() < kTargetSize; ++i) {
        std::snprintf(
            block, sizeof block,
            "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-BE4C-4B1D-9E1A-56E11C0B7E57}] 1797229043\n"
            "#time=1dd8b92c86301da\n"
            "@=\"Bench object %d\"\n"
            "\"DllPath\"=\"C:\\\\windows\\\\system32\\\\bench%d.dll\"\n"
            "\"Flags\"=dword:%08x\n"
            "\"Data\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
            "  16,17,18,19,1a,1b,1c,1d,1e,1f\n",
            i, i, i, i);
        text += block;
    }
    return text;
}

class Prefix {
public:
    Prefix() {
        char pattern[] = "/tmp/vellicor-bench-XXXXXX";
        path_ = ::mkdtemp(pattern);
        std::ofstream(path_ + "/system.reg", std::ios::binary) << grownSystemReg();
    }
    ~Prefix() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_ParseSystemReg(benchmark::State& state) {
    const std::string text = grownSystemReg();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseHive(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSystemReg)->Unit(benchmark::kMillisecond);

// Runs one write; a refused write ends the benchmark with the reason.
bool write(benchmark::State& state, Registry& reg, int value) {
    try {
        reg.writeInteger("Counter", value);
        return true;
    } catch (const RegistryError& error) {
        state.SkipWithError(error.reason().c_str());
        return false;
    }
}

// What a command that writes costs: a registry object new to the file loads it, writes one
// value, and the file is rewritten and replaced.
void BM_LoadWriteRewrite(benchmark::State& state) {
    Prefix prefix;
    int n = 0;
    for (auto _ : state) {
        Registry reg(prefix.path());
        reg.setRootKey(RootKey::LocalMachine);
        if (!reg.openKey(kGameKey)) {
            state.SkipWithError(reg.lastError().c_str());
            break;
        }
        if (!write(state, reg, ++n))
            break;
    }
}
BENCHMARK(BM_LoadWriteRewrite)->Unit(benchmark::kMillisecond);

// The same write by an object that has the file loaded already.
void BM_WriteRewrite(benchmark::State& state) {
    Prefix prefix;
    Registry reg(prefix.path());
    reg.setRootKey(RootKey::LocalMachine);
    if (!reg.openKey(kGameKey)) {
        state.SkipWithError(reg.lastError().c_str());
        return;
    }
    int n = 0;
    for (auto _ : state)
        if (!write(state, reg, ++n))
            break;
}
BENCHMARK(BM_WriteRewrite)->Unit(benchmark::kMillisecond);

// A Wine-made system.reg (a 64-bit prefix's) repeated under other top keys up to megabytes MB:
// Wine's own mix of keys, values and wrapped binary data.
std::string wineSystemRegOf(std::size_t megabytes) {
    const std::string wine = readFile(VELLICOR_WINE_SYSTEM_REG);
    const auto firstKey = wine.find("\n[");
    const std::string keys = wine.substr(firstKey);
    std::string text = wine;
    for (int i = 0; text.size() < megabytes * 1024 * 1024; ++i) {
        const std::string root = "\n[Bench" + std::to_string(i) + "\\\\";
        std::size_t from = 0;
        for (auto at = keys.find("\n[", from); at != std::string::npos;
             from = at + 2, at = keys.find("\n[", from)) {
            text.append(keys, from, at - from);
            text += root;
        }
        text.append(keys, from);
    }
    return text;
}

// A program new to the file reads it and rewrites one value of a key it holds: the cost of
// every write, with the heap it takes at most, per byte of the file.
void BM_ReadAndRewriteOneValue(benchmark::State& state) {
    const std::string text = wineSystemRegOf(static_cast<std::size_t>(state.range(0)));
    char pattern[] = "/tmp/vellicor-bench-XXXXXX";
    const std::filesystem::path prefix = ::mkdtemp(pattern);
    std::ofstream(prefix / "system.reg", std::ios::binary) << text;
    double peakPerByte = 0;
    int n = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse;
        heapPeak = before;
        Registry reg(prefix);
        reg.setRootKey(RootKey::LocalMachine);
        if (!reg.openKey("Software\\Vellicor Fixture", false)) {
            state.SkipWithError(reg.lastError().c_str());
            break;
        }
        if (!write(state, reg, ++n))
            break;
        peakPerByte = std::max(peakPerByte, double(heapPeak - before) / double(text.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["file_MB"] = double(text.size()) / (1024 * 1024);
    state.counters["peak_heap_per_file_byte"] = peakPerByte;
    std::filesystem::remove_all(prefix);
}
BENCHMARK(BM_ReadAndRewriteOneValue)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least any program pays to change a file safely: read it whole, write the bytes to a new
// file beside it, flush that to disk and rename it over the file.
bool readWriteRename(const std::filesystem::path& file) {
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (in < 0 || ::fstat(in, &info) != 0)
        return false;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    const bool read = ::read(in, bytes.data(), bytes.size()) == info.st_size;
    ::close(in);
    const std::filesystem::path temp = file.string() + ".floor";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (!read || out < 0)
        return false;
    const bool written = ::write(out, bytes.data(), bytes.size()) == info.st_size;
    const bool flushed = ::fsync(out) == 0;
    return ::close(out) == 0 && written && flushed && ::rename(temp.c_str(), file.c_str()) == 0;
}

bool rewriteOneValue(const std::filesystem::path& prefix, int value) {
    Registry reg(prefix);
    reg.setRootKey(RootKey::LocalMachine);
    if (!reg.openKey("Software\\Vellicor Fixture", false))
        return false;
    try {
        reg.writeInteger("Counter", value);
        return true;
    } catch (const RegistryError&) {
        return false;
    }
}

struct ChildCost {
    double wall = 0; // seconds
    double cpu = 0;  // seconds, user and system
    bool ok = false;
};

// Runs work in a process of its own, as a command started anew would.
template <typename Work> ChildCost inNewProcess(Work work) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto toSeconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime),
            WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Read plus a one-value rewrite in a new process, against the floor above on a file of the
// same bytes, the two run in turns so that the load of the machine falls on both alike. The
// ratios are the medians of the pairs' ratios, in wall time and in CPU time.
void BM_RewriteAgainstFloor(benchmark::State& state) {
    const std::string text = wineSystemRegOf(static_cast<std::size_t>(state.range(0)));
    char pattern[] = "/tmp/vellicor-bench-XXXXXX";
    const std::filesystem::path prefix = ::mkdtemp(pattern);
    std::ofstream(prefix / "system.reg", std::ios::binary) << text;
    const std::filesystem::path floorFile = prefix / "floor.reg";
    std::ofstream(floorFile, std::ios::binary) << text;
    std::vector<double> wallRatios, cpuRatios, floorWall, rewriteWall;
    int n = 0;
    for (auto _ : state) {
        const ChildCost floor = inNewProcess([&] { return readWriteRename(floorFile); });
        const ChildCost rewrite = inNewProcess([&] { return rewriteOneValue(prefix, ++n); });
        if (!floor.ok || !rewrite.ok) {
            state.SkipWithError("the floor or the rewrite failed");
            break;
        }
        state.SetIterationTime(rewrite.wall);
        floorWall.push_back(floor.wall);
        rewriteWall.push_back(rewrite.wall);
        wallRatios.push_back(rewrite.wall / floor.wall);
        cpuRatios.push_back(rewrite.cpu / floor.cpu);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["file_MB"] = double(text.size()) / (1024 * 1024);
    state.counters["floor_ms"] = median(floorWall) * 1000;
    state.counters["rewrite_ms"] = median(rewriteWall) * 1000;
    state.counters["ratio_wall"] = median(wallRatios);
    state.counters["ratio_cpu"] = median(cpuRatios);
    std::filesystem::remove_all(prefix);
}
BENCHMARK(BM_RewriteAgainstFloor)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
