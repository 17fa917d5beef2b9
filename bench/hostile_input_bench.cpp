// What others' programs or a hostile guide may leave behind has to be read within a second, as
// the window and the command line wait for it: a batch file of lines continued by ^ (80,000 of
// them, and the nearly million that fit under the import limit of 4 MB), and Lutris databases
// whose games table is a view that never ends, that are in WAL mode, or whose table is too long.
#include "data/RegAddBatchReader.h"
#include "platform/prefixes/LutrisDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace vellicor;
namespace fs = std::filesystem;

namespace {

std::string continuedBatch(int lines) {
    std::string file =
        "reg add \"HKCU\\Software\\Battle.net\\Configuration\" /v \"Battle.net Gateways\" ^\r\n";
    for (int i = 0; i < lines; ++i)
        file += " ^\r\n";
    return file + "/t REG_MULTI_SZ /d 1001\\001\\0s\\08\\0S /f\r\n";
}

void BM_ReadContinuedBatchFile(benchmark::State& state) {
    const std::string file = continuedBatch(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readRegAddBatch(file, "continued.bat"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

fs::path makeDatabase(const char* name, const std::string& statements) {
    const fs::path folder = fs::temp_directory_path() / "vellicor-hostile-bench" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path database = folder / "pga.db";
    const std::string command =
        "sqlite3 '" + database.string() + "' \"" + statements + "\" >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(command);
    return database;
}

void readNames(benchmark::State& state, const fs::path& database) {
    for (auto _ : state)
        benchmark::DoNotOptimize(lutrisGameNames(database, {"war-1"}));
}

void BM_LutrisDatabaseWithEndlessView(benchmark::State& state) {
    readNames(state, makeDatabase("view", "CREATE VIEW games AS WITH RECURSIVE n(i) AS (SELECT 1 "
                                          "UNION ALL SELECT i + 1 FROM n) SELECT 'x' AS "
                                          "configpath, 'Loop' || i AS name FROM n;"));
}

void BM_LutrisDatabaseInWalMode(benchmark::State& state) {
    readNames(state, makeDatabase("wal", "PRAGMA journal_mode=WAL; CREATE TABLE games (name TEXT, "
                                         "configpath TEXT); INSERT INTO games VALUES ('War', "
                                         "'war-1');"));
}

// A plain table too long to search within the step budget: the read gives up.
void BM_LutrisDatabaseOfTwoMillionGames(benchmark::State& state) {
    readNames(state, makeDatabase("long", "CREATE TABLE games (name TEXT, configpath TEXT); "
                                          "INSERT INTO games WITH RECURSIVE n(i) AS (SELECT 1 "
                                          "UNION ALL SELECT i + 1 FROM n WHERE i < 2000000) "
                                          "SELECT 'Game', 'game-' || i FROM n;"));
}

} // namespace

BENCHMARK(BM_ReadContinuedBatchFile)->Arg(80000)->Arg(975000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LutrisDatabaseWithEndlessView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LutrisDatabaseInWalMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LutrisDatabaseOfTwoMillionGames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
