// Load and save of a 99-gateway list through the registry gateway value, on a
// temporary prefix whose user.reg holds a number of other keys (the argument).

#include "data/GatewayListStore.h"
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// The number of rows written and the row count every load is checked against.
constexpr int kGateways = 99;

// Fills rows 0 to 98 with distinct addresses, time zones from -12 to 12 (i % 25 - 12, so row 30
// gets -7) and names; any other rows keep the value-initialized state of `table{}`.
CurrentGatewayTable ninetyNineGateways() {
    CurrentGatewayTable table{};
    for (int i = 0; i < kGateways; ++i) {
        table[i].Address.assign("gateway" + std::to_string(i) + ".example.net");
        table[i].TimeZone.assign(std::to_string(i % 25 - 12));
        table[i].Name.assign("\xB7\xFE\xCE\xF1\xC6\xF7 " + std::to_string(i)); // GBK text
    }
    return table;
}

// A prefix folder with a user.reg in Wine's format holding fillerKeys keys of
// four values each, roughly 150 bytes a key.
class TempPrefix {
public:
    // The folder is named with the process id, so separate runs of the bench don't share it;
    // remove_all first clears anything left under the same name.
    explicit TempPrefix(int fillerKeys)
        : dir_(fs::temp_directory_path() /
               ("vellicor-gateway-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream out(dir_ / "user.reg", std::ios::binary);
        out << "WINE REGISTRY Version 2\n"
               ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
               "#arch=win64\n";
        // Each filler key has its own name, and its #time line ends in hex digits that repeat
        // every 4096 keys. std::dec switches back so the next key's number is written in decimal.
        for (int i = 0; i < fillerKeys; ++i)
            out << "\n[Software\\\\Filler\\\\Key" << i << "] 1700000000\n"
                << "#time=1da0000000000" << std::hex << (i % 4096) << std::dec << "\n"
                << "\"Path\"=\"C:\\\\Program Files\\\\App" << i << "\"\n"
                << "\"Count\"=dword:0000002a\n"
                << "\"Blob\"=hex:01,02,03,04,05,06,07,08\n"
                << "@=\"default\"\n";
    }
    // The folder is removed when the benchmark function returns, so each benchmark gets a fresh
    // prefix.
    ~TempPrefix() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

// Each iteration writes the whole list with a different default index (0, 1, … 98, then 0 again),
// so consecutive writes never store the same index. The size counter is taken after the loop and
// includes the filler and the list.
void BM_SaveGatewayList(benchmark::State& state) {
    TempPrefix prefix(static_cast<int>(state.range(0)));
    Registry reg(prefix.dir());
    const CurrentGatewayTable table = ninetyNineGateways();
    std::uint8_t defaultIndex = 0;
    for (auto _ : state) {
        writeGatewayList(reg, gkDiablo2, table, kGateways, defaultIndex);
        defaultIndex = static_cast<std::uint8_t>((defaultIndex + 1) % kGateways);
    }
    state.counters["user.reg KB"] =
        static_cast<double>(fs::file_size(prefix.dir() / "user.reg")) / 1024.0;
}

void BM_LoadGatewayList(benchmark::State& state) {
    TempPrefix prefix(static_cast<int>(state.range(0)));
    {
        Registry writer(prefix.dir());
        writeGatewayList(writer, gkDiablo2, ninetyNineGateways(), kGateways, 0);
    }
    Registry reg(prefix.dir());
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    // The same reg serves every iteration, so this measures reads of a hive that is already
    // loaded. A short row count marks the run as an error.
    for (auto _ : state) {
        const GatewayListRead read =
            readGatewayList(reg, gkDiablo2, table, defaultIndex, KeyOpening::Create);
        if (read.rowCount != kGateways)
            state.SkipWithError("list not read whole");
        benchmark::DoNotOptimize(table);
    }
}

// A fresh registry object each time: the hive is read from the file as at start-up.
void BM_LoadGatewayListColdHive(benchmark::State& state) {
    TempPrefix prefix(static_cast<int>(state.range(0)));
    {
        Registry writer(prefix.dir());
        writeGatewayList(writer, gkDiablo2, ninetyNineGateways(), kGateways, 0);
    }
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    for (auto _ : state) {
        // Made inside the loop, so every iteration pays for loading the hive from the file.
        Registry reg(prefix.dir());
        const GatewayListRead read =
            readGatewayList(reg, gkDiablo2, table, defaultIndex, KeyOpening::Create);
        if (read.rowCount != kGateways)
            state.SkipWithError("list not read whole");
        benchmark::DoNotOptimize(table);
    }
}

// Arg 0 is a file with no filler; Arg 2000 adds about 300 KB (2000 keys at roughly 150 bytes
// each).
BENCHMARK(BM_SaveGatewayList)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGatewayList)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGatewayListColdHive)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellicor

BENCHMARK_MAIN();
