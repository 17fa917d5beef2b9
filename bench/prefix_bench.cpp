// The prefix search runs when the choice dialog opens and for "vellicor prefixes", so it has to
// be quick on a home folder with many prefixes. The fake home holds 100 prefixes, ten from each
// place the search looks: Lutris (names in its database), Bottles (in its folder, made
// elsewhere behind a placeholder, in its custom folder), PlayOnLinux 4 and 5, winetricks,
// CrossOver, Heroic and two Steam libraries; every prefix has Wine-made registry files, its
// system.reg grown to the 2 MB of a new prefix (hard links to one file, so the page cache holds
// it once, as it holds a real home's files after the first look).
#include "data/PrefixGameMarkers.h"
#include "platform/prefixes/PrefixFinder.h"

#include "FakeHome.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

using namespace vellicor;
namespace fs = std::filesystem;

namespace {

constexpr int kPrefixesPerKind = 10;
constexpr int kKinds = 10;
// The loop in grownSystemReg stops once the text reaches this size, so the result can be up to one
// block larger.
constexpr std::size_t kSystemRegSize = 2 * 1024 * 1024;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Appends CLSID key blocks until the Wine-made text reaches kSystemRegSize. The index i goes into
// the key name and into both values, so every block is distinct.
std::string grownSystemReg() {
    std::string text = readFile(fs::path(VELLICOR_WINE_REG_DATA) / "system.reg");
    // One formatted block fits here; snprintf would truncate a longer one rather than overrun the
    // buffer.
    char block[512];
    for (int i = 0; text.size() < kSystemRegSize; ++i) {
        std::snprintf(block, sizeof block,
                      "\n[Software\\\\Classes\\\\CLSID\\\\{%08X-BE4C-4B1D-9E1A-56E11C0B7E57}] "
                      "1797229043\n#time=1dd8b92c86301da\n@=\"Bench object %d\"\n"
                      "\"DllPath\"=\"C:\\\\windows\\\\system32\\\\bench%d.dll\"\n",
                      i, i, i);
        text += block;
    }
    return text;
}

class FakeHome {
public:
    // mkdtemp fills in the XXXXXX in place, so pattern then names the folder it made.
    FakeHome() {
        char pattern[] = "/tmp/vellicor-prefix-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        home_ = pattern;
        roots.home = home_;
        roots.dataHome = home_ / ".local/share";
        roots.configHome = home_ / ".config";
        roots.programStore = roots.dataHome / "vellicor";
        // Both registry files must exist before build() runs, because every prefix hard-links
        // them; they sit under home_, on the same file system as the links.
        test::putFile(home_ / "system.reg", grownSystemReg());
        test::putFile(home_ / "user.reg", readFile(fs::path(VELLICOR_WINE_REG_DATA) / "user.reg"));
        build();
    }
    ~FakeHome() {
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    // The search roots passed to PrefixFinder::find; they all point inside the fake home.
    PrefixSearchRoots roots;

private:
    void prefix(const fs::path& dir) {
        test::makePrefix(dir, std::nullopt, std::nullopt);
        fs::create_hard_link(home_ / "user.reg", dir / "user.reg");
        fs::create_hard_link(home_ / "system.reg", dir / "system.reg");
    }

    // Each pass of the loop adds the i-th prefix of every kind, so ten passes give ten of each.
    void build() {
        const fs::path steam = roots.dataHome / "Steam";
        // Library "0" is the Steam folder in the data home and library "1" is "~/SteamLibrary";
        // even-numbered games go to the first and odd-numbered ones to the second, five each.
        test::putFile(steam / "steamapps/libraryfolders.vdf",
                      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.string() +
                          "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"~/SteamLibrary\"\n\t}\n}\n");
        const fs::path bottles = roots.dataHome / "bottles";
        // Points the custom bottles folder at ~/Bottles, where the "Custom" bottles are made.
        test::putFile(bottles / "data.yml", "custom_bottles_path: ~/Bottles\n");
        std::string lutrisRows;
        for (int i = 0; i < kPrefixesPerKind; ++i) {
            const std::string n = std::to_string(i);
            prefix(home_ / "Games" / ("game-" + n));
            test::putFile(roots.configHome / "lutris/games" / ("game-" + n + "-1690000000.yml"),
                          "game:\n  exe: drive_c/game/game.exe\n  prefix: ~/Games/game-" + n +
                              "\nrunner: wine\nwine:\n  version: 8.0\n");
            // Builds the VALUES list with a comma before every row but the first; for i = 1 it
            // adds ",('Game 1', 'game-1', 'wine', 'game-1-1690000000')", which matches the Lutris
            // config file written just above.
            lutrisRows += (i == 0 ? "" : ",") + std::string("('Game ") + n + "', 'game-" + n +
                          "', 'wine', 'game-" + n + "-1690000000')";
            bottle(bottles / "bottles" / ("Bottle" + n), "Bottle " + n);
            // This bottle lies outside Bottles' folder and is reached only through the
            // placeholder.yml written next, whose Path names it.
            bottle(home_ / "Elsewhere" / ("Bottle" + n), "Elsewhere " + n);
            test::putFile(bottles / "bottles" / ("Placed" + n) / "placeholder.yml",
                          "Path: " + (home_ / "Elsewhere" / ("Bottle" + n)).string() + "\n");
            bottle(home_ / "Bottles" / ("Custom" + n), "Custom " + n);
            prefix(home_ / ".PlayOnLinux/wineprefix" / ("Prefix" + n));
            prefix(home_ / ".Phoenicis/containers/wineprefix" / ("Container" + n));
            prefix(roots.dataHome / "wineprefixes" / ("tricks" + n));
            prefix(home_ / ".cxoffice" / ("CrossOver" + n));
            prefix(home_ / "Games/Heroic/Prefixes/default" / ("Heroic " + n));
            test::putFile(roots.configHome / "heroic/GamesConfig" / ("app" + n + ".json"),
                          "{\"app" + n + "\": {\"winePrefix\": \"" +
                              (home_ / "Games/Heroic/Prefixes/default" / ("Heroic " + n)).string() +
                              "\", \"wineVersion\": {\"type\": \"wine\"}}, \"version\": \"v0\"}");
            // App ids run from 2200 to 2209, and each prefix goes in the compatdata folder of the
            // same library as its manifest.
            const fs::path library = i % 2 == 0 ? steam : home_ / "SteamLibrary";
            const std::string appId = std::to_string(2200 + i);
            prefix(library / "steamapps/compatdata" / appId / "pfx");
            test::putFile(library / "steamapps" / ("appmanifest_" + appId + ".acf"),
                          "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appId +
                              "\"\n\t\"name\"\t\t\"App " + n + "\"\n}\n");
        }
        lutrisDatabase(roots.dataHome / "lutris/pga.db", lutrisRows);
    }

    void bottle(const fs::path& dir, const std::string& name) {
        prefix(dir);
        test::putFile(dir / "bottle.yml", "Name: " + name +
                                              "\nArch: win64\nRunner: soda-7.0-9\nVersioning: "
                                              "false\nEnvironment: Gaming\n");
    }

    // sqlite3_close runs even when opening failed, and sqlite3_close on a null handle does
    // nothing. A failure throws, which ends the benchmark before any timing.
    static void lutrisDatabase(const fs::path& file, const std::string& rows) {
        fs::create_directories(file.parent_path());
        sqlite3* db = nullptr;
        const std::string sql = "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, "
                                "runner TEXT, configpath TEXT); INSERT INTO games "
                                "(name, slug, runner, configpath) VALUES " +
                                rows + ";";
        const bool made = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!made)
            throw std::runtime_error("cannot make Lutris's database");
    }

    fs::path home_;
};

// The fake home is built and the finder made before the timed loop, so only find() is measured.
void BM_FindHundredPrefixes(benchmark::State& state) {
    FakeHome home;
    PrefixFinder finder(prefixGameMarkers());
    std::size_t found = 0;
    for (auto _ : state) {
        found = finder.find(home.roots).size();
        benchmark::DoNotOptimize(found);
    }
    // Checks the count from the last iteration against 10 × 10 + 1 = 101; any other count marks
    // the run as an error.
    if (found != kKinds * kPrefixesPerKind + 1)
        state.SkipWithError("the fake home's prefixes were not all found");
    state.counters["prefixes"] = static_cast<double>(found);
}
// Reports wall-clock time rather than the CPU time of the benchmark thread.
BENCHMARK(BM_FindHundredPrefixes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
