// The prefix search runs when the choice dialog opens, so it has to be quick on a home folder
// with many prefixes. The fake home holds 100 prefixes, a quarter each from Lutris, Bottles,
// PlayOnLinux and two Steam libraries; every prefix has Wine-made registry files, its system.reg
// grown to the 2 MB of a new prefix (hard links to one file, so the page cache holds it once,
// as it holds a real home's files after the first look).
#include "data/PrefixGameMarkers.h"
#include "platform/prefixes/PrefixFinder.h"

#include "FakeHome.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

using namespace vellicor;
namespace fs = std::filesystem;

namespace {

constexpr int kPrefixesPerKind = 25;
constexpr std::size_t kSystemRegSize = 2 * 1024 * 1024;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string grownSystemReg() {
    std::string text = readFile(fs::path(VELLICOR_WINE_REG_DATA) / "system.reg");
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
    FakeHome() {
        char pattern[] = "/tmp/vellicor-prefix-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        home_ = pattern;
        roots.home = home_;
        roots.dataHome = home_ / ".local/share";
        roots.configHome = home_ / ".config";
        roots.programStore = roots.dataHome / "vellicor";
        test::putFile(home_ / "system.reg", grownSystemReg());
        test::putFile(home_ / "user.reg", readFile(fs::path(VELLICOR_WINE_REG_DATA) / "user.reg"));
        build();
    }
    ~FakeHome() {
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    PrefixSearchRoots roots;

private:
    void prefix(const fs::path& dir) {
        test::makePrefix(dir, std::nullopt, std::nullopt);
        fs::create_hard_link(home_ / "user.reg", dir / "user.reg");
        fs::create_hard_link(home_ / "system.reg", dir / "system.reg");
    }

    void build() {
        const fs::path steam = roots.dataHome / "Steam";
        test::putFile(steam / "steamapps/libraryfolders.vdf",
                      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.string() +
                          "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"~/SteamLibrary\"\n\t}\n}\n");
        for (int i = 0; i < kPrefixesPerKind; ++i) {
            const std::string n = std::to_string(i);
            prefix(home_ / "Games" / ("game-" + n));
            test::putFile(roots.configHome / "lutris/games" / ("game-" + n + "-1690000000.yml"),
                          "game:\n  exe: drive_c/game/game.exe\n  prefix: ~/Games/game-" + n +
                              "\nname: Game " + n + "\nrunner: wine\nwine:\n  version: 8.0\n");
            const fs::path bottle = roots.dataHome / "bottles/bottles" / ("Bottle" + n);
            prefix(bottle);
            test::putFile(bottle / "bottle.yml",
                          "Name: Bottle " + n +
                              "\nArch: win64\nRunner: soda-7.0-9\nVersioning: "
                              "false\nEnvironment: Gaming\n");
            prefix(home_ / ".PlayOnLinux/wineprefix" / ("Prefix" + n));
            const fs::path library = i % 2 == 0 ? steam : home_ / "SteamLibrary";
            const std::string appId = std::to_string(2200 + i);
            prefix(library / "steamapps/compatdata" / appId / "pfx");
            test::putFile(library / "steamapps" / ("appmanifest_" + appId + ".acf"),
                          "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appId +
                              "\"\n\t\"name\"\t\t\"App " + n + "\"\n}\n");
        }
    }

    fs::path home_;
};

void BM_FindHundredPrefixes(benchmark::State& state) {
    FakeHome home;
    PrefixFinder finder(prefixGameMarkers());
    std::size_t found = 0;
    for (auto _ : state) {
        found = finder.find(home.roots).size();
        benchmark::DoNotOptimize(found);
    }
    if (found != 4 * kPrefixesPerKind + 1)
        state.SkipWithError("the fake home's prefixes were not all found");
    state.counters["prefixes"] = static_cast<double>(found);
}
BENCHMARK(BM_FindHundredPrefixes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
