// The registry files of a real Wine prefix are large: a new prefix's system.reg is about
// 1.7 MB. Every write re-reads the file and replaces it whole, so that is the cost that
// counts. The benchmark grows a Wine-made system.reg to about 2 MB.
#include "platform/registry/HiveParser.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdlib.h>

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

} // namespace

BENCHMARK_MAIN();
