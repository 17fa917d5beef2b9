/*
 * Builds a temporary home folder holding prefixes of every kind the finder knows: `WINEPREFIX`,
 * `~/.wine`, Lutris, Bottles, PlayOnLinux, Steam and the program's own store. It also adds files
 * that lead nowhere. `PrefixFinder` then runs over the folder, and its results are compared as
 * `Row` values, with paths relative to the home folder, against one exact list whose order is part
 * of the check. The two markers name registry keys to look for, and the tags column records which
 * of them each prefix holds. A last test checks how `PrefixSearchRoots` is read from the
 * environment.
 */
#include "platform/prefixes/PrefixFinder.h"

#include "Environment.h"
#include "FakeHome.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// The expected rows show the tag as a bit per marker: a prefix holding the Alpha key gets tags 1,
// one holding the Gamma key gets 2, and one holding neither gets 0.
const std::vector<HiveMarker> kMarkers = {
    {RootKey::CurrentUser, "Software\\Vendor\\Alpha", "", 0},
    {RootKey::LocalMachine, "Software\\Vendor\\Gamma", "", 1},
};

const std::string kAlphaBlock =
    "[Software\\\\Vendor\\\\Alpha] 1700000000\n\"InstallPath\"=\"C:\\\\\"\n";
// Both blocks are in reg-file form with doubled backslashes. Gamma lies under Wow6432Node while
// its marker omits that part, yet win64 prefixes holding this block still get tag 2, so the finder
// is expected to look there too.
const std::string kGammaBlock =
    "[Software\\\\Wow6432Node\\\\Vendor\\\\Gamma] 1700000000\n\"Program\"=\"a\"\n";

// A `FoundPrefix` flattened for comparison; the defaulted `==` lets one `EXPECT_EQ` compare whole
// vectors and report the first differing row.
struct Row {
    PrefixOrigin origin;
    std::string label;
    std::string detail;
    fs::path path; // below the home folder
    std::string arch;
    std::uint64_t tags;

    bool operator==(const Row&) const = default;
};

// Lets gtest print a differing `Row`; the origin goes out as its number.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << static_cast<int>(row.origin) << " [" << row.label << "] [" << row.detail << "] "
               << row.path << ' ' << row.arch << ' ' << row.tags;
}

// A home folder with one prefix of each kind and the files that point to them.
class PrefixFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        roots.home = home.path();
        roots.dataHome = home / ".local/share";
        roots.configHome = home / ".config";
        roots.programStore = home / ".local/share/vellicor";
    }

    // A new `PrefixFinder` runs on each call. `lexically_relative` does not resolve links, so a
    // row found through `.steam/steam` keeps that path rather than the real Steam folder.
    std::vector<Row> findRows() {
        std::vector<Row> rows;
        for (const FoundPrefix& p : PrefixFinder(kMarkers).find(roots))
            rows.push_back({p.origin, p.label, p.detail, p.path.lexically_relative(home.path()),
                            p.arch, p.tags});
        return rows;
    }

    test::TempDir home;
    PrefixSearchRoots roots;
};

TEST_F(PrefixFinderTest, FindsEachKindOfPrefix) {
    const std::string win32User = test::userRegText("win32", kAlphaBlock);
    const std::string win64System = test::systemRegText("win64", kGammaBlock);
    const std::string plainUser = test::userRegText("win64", "");

    // The arch column comes from whichever registry file exists: `custom` has both at win32,
    // `warcraft-iii` only a win64 `system.reg`, and `diablo-ii` only a win32 `user.reg`.
    test::makePrefix(home / "custom", win32User, test::systemRegText("win32", ""));
    roots.winePrefix = home / "custom";
    test::makePrefix(home / ".wine", plainUser, win64System);

    // Lutris: names from the file, from its file name; ~ and $HOME; the Flatpak's data folder.
    test::makePrefix(home / "Games/warcraft-iii", std::nullopt, win64System);
    // The label comes from the `name:` entry. `diablo-ii`'s file has no `name:` entry, so its
    // label is `diablo-ii`. Both `~` and `$HOME` in `prefix:` are expanded.
    test::putFile(home / ".config/lutris/games/warcraft-iii-1690000000.yml",
                  "game:\n  exe: drive_c/Warcraft III/war3.exe\n  prefix: ~/Games/warcraft-iii\n"
                  "name: Warcraft III\nrunner: wine\n");
    test::makePrefix(home / "Games/diablo-ii", win32User, std::nullopt);
    test::putFile(home / ".local/share/lutris/games/diablo-ii-1690000001.yml",
                  "game:\n  prefix: $HOME/Games/diablo-ii\nwine:\n  version: lutris-7.2\n");
    // The Flatpak's Lutris data lies under `.var/app`, outside `dataHome`, and its `prefix:` is an
    // absolute path.
    test::makePrefix(home / "flatpak-lutris", plainUser, std::nullopt);
    test::putFile(home / ".var/app/net.lutris.Lutris/data/lutris/games/sc.yml",
                  "game:\n  prefix: " + (home / "flatpak-lutris").string() + "\nname: 星际争霸\n");
    // Files that lead nowhere: broken YAML, no prefix, a relative one, a folder that is no
    // prefix, and a second way to ~/.wine.
    test::putFile(home / ".config/lutris/games/broken.yml", "game: [prefix: : {\n\t- x");
    test::putFile(home / ".config/lutris/games/no-prefix.yml", "game:\n  exe: x.exe\nname: A\n");
    test::putFile(home / ".config/lutris/games/list.yml", "- game\n- prefix\n");
    test::putFile(home / ".config/lutris/games/relative.yml", "game:\n  prefix: Games/x\n");
    test::makePrefix(home / "Games/no-registry", std::nullopt, std::nullopt);
    // A folder made with no registry file is no prefix, so `empty.yml` adds no row.
    test::putFile(home / ".config/lutris/games/empty.yml",
                  "game:\n  prefix: ~/Games/no-registry\n");
    // With the trailing slash this names the prefix already listed as the Wine default. The
    // expected rows have no Lutris row for it, so the finder treats both spellings as one folder.
    test::putFile(home / ".config/lutris/games/wine-again.yml", "game:\n  prefix: ~/.wine/\n");

    // Bottles: the name in bottle.yml; a broken one falls back to the folder's name.
    test::makePrefix(home / ".local/share/bottles/bottles/Battle", win32User, std::nullopt);
    // The name in `bottle.yml` becomes the label; no `Arch` is compared, since the arch column
    // comes from the registry.
    test::putFile(home / ".local/share/bottles/bottles/Battle/bottle.yml",
                  "Name: 战网\nArch: win32\nRunner: soda-7.0-9\n");
    const fs::path flatpakBottles = home / ".var/app/com.usebottles.bottles/data/bottles/bottles";
    test::makePrefix(flatpakBottles / "Games", plainUser, std::nullopt);
    // `bottle.yml` does not parse, so the label falls back to the folder name `Games`. The
    // `unfinished` folder below holds nothing and gives no row.
    test::putFile(flatpakBottles / "Games/bottle.yml", "Name: [unclosed\n");
    std::filesystem::create_directories(home / ".local/share/bottles/bottles/unfinished");

    // PlayOnLinux, and a link there to a bottle that is already listed.
    test::makePrefix(home / ".PlayOnLinux/wineprefix/StarCraft", plainUser, win64System);
    // The link leads to the Battle bottle, which is already found as a Bottles row, so no
    // PlayOnLinux row named `Linked` is expected.
    fs::create_directory_symlink(home / ".local/share/bottles/bottles/Battle",
                                 home / ".PlayOnLinux/wineprefix/Linked");

    // Steam: ~/.steam/steam links to the installation, whose libraryfolders.vdf names itself and
    // a second library; a game without Proton has a compatdata folder but no prefix.
    const fs::path steam = home / ".local/share/Steam";
    fs::create_directories(home / ".steam");
    fs::create_directory_symlink(steam, home / ".steam/steam");
    // The first library names the Steam folder by its real path while the scan also reaches it
    // through `.steam/steam`. Only one row for app 10 is expected, found through the link.
    test::putFile(steam / "steamapps/libraryfolders.vdf",
                  "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + steam.string() +
                      "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"~/SteamLibrary\"\n\t}\n}\n");
    test::makePrefix(steam / "steamapps/compatdata/10/pfx", plainUser, win64System);
    // A `compatdata` folder with no `pfx` inside gives no row.
    fs::create_directories(steam / "steamapps/compatdata/20");
    test::makePrefix(home / "SteamLibrary/steamapps/compatdata/2200/pfx", plainUser, std::nullopt);
    // The app manifest in the same library supplies the detail "Quake III Arena". App 10 has no
    // manifest, so its detail stays empty and the label is the `compatdata` folder name.
    test::putFile(
        home / "SteamLibrary/steamapps/appmanifest_2200.acf",
        "\"AppState\"\n{\n\t\"appid\"\t\t\"2200\"\n\t\"name\"\t\t\"Quake III Arena\"\n}\n");

    const std::vector<Row> expected = {
        {PrefixOrigin::WinePrefixVariable, "", "", "custom", "win32", 1},
        {PrefixOrigin::WineDefault, "", "", ".wine", "win64", 2},
        {PrefixOrigin::Lutris, "Warcraft III", "", "Games/warcraft-iii", "win64", 2},
        {PrefixOrigin::Lutris, "diablo-ii", "", "Games/diablo-ii", "win32", 1},
        {PrefixOrigin::Lutris, "星际争霸", "", "flatpak-lutris", "win64", 0},
        {PrefixOrigin::Bottles, "战网", "", ".local/share/bottles/bottles/Battle", "win32", 1},
        {PrefixOrigin::Bottles, "Games", "",
         ".var/app/com.usebottles.bottles/data/bottles/bottles/Games", "win64", 0},
        {PrefixOrigin::PlayOnLinux, "StarCraft", "", ".PlayOnLinux/wineprefix/StarCraft", "win64",
         2},
        {PrefixOrigin::Steam, "10", "", ".steam/steam/steamapps/compatdata/10/pfx", "win64", 2},
        {PrefixOrigin::Steam, "2200", "Quake III Arena",
         "SteamLibrary/steamapps/compatdata/2200/pfx", "win64", 0},
        {PrefixOrigin::ProgramStore, "", "", ".local/share/vellicor", "", 0},
    };
    EXPECT_EQ(findRows(), expected);
}

// `WINEPREFIX` points at a missing folder and nothing else exists. The store is still listed, with
// an empty arch and tags 0.
TEST_F(PrefixFinderTest, EmptyHomeListsTheProgramStoreOnly) {
    roots.winePrefix = home / "not-there";
    const std::vector<Row> expected = {
        {PrefixOrigin::ProgramStore, "", "", ".local/share/vellicor", "", 0}};
    EXPECT_EQ(findRows(), expected);
}

// Files in the store are read like those of any other prefix: arch win32 and the Alpha tag.
TEST_F(PrefixFinderTest, ProgramStoreKeepsItsFiles) {
    test::putFile(roots.programStore / "user.reg", test::userRegText("win32", kAlphaBlock));
    test::putFile(roots.programStore / "system.reg", test::systemRegText("", ""));
    const std::vector<Row> expected = {
        {PrefixOrigin::ProgramStore, "", "", ".local/share/vellicor", "win32", 1}};
    EXPECT_EQ(findRows(), expected) << "a system.reg without #arch is a 32-bit prefix";
}

// An unset `XDG_CONFIG_HOME` falls back to `$HOME/.config`. The program store follows
// `XDG_DATA_HOME`. An empty `WINEPREFIX` counts as none. `Environment` puts every variable back
// when the test ends.
TEST_F(PrefixFinderTest, RootsFollowTheEnvironment) {
    test::Environment env;
    env.set("HOME", home.path().c_str());
    env.set("XDG_DATA_HOME", (home / "data").c_str());
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("WINEPREFIX", (home / "p").c_str());
    const PrefixSearchRoots fromEnv = PrefixSearchRoots::fromEnvironment();
    EXPECT_EQ(fromEnv.home, home.path());
    EXPECT_EQ(fromEnv.dataHome, home / "data");
    EXPECT_EQ(fromEnv.configHome, home / ".config");
    EXPECT_EQ(fromEnv.winePrefix, home / "p");
    EXPECT_EQ(fromEnv.programStore, home / "data/vellicor");

    env.set("WINEPREFIX", "");
    EXPECT_FALSE(PrefixSearchRoots::fromEnvironment().winePrefix);
}

} // namespace
} // namespace vellicor
