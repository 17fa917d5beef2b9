/*
 * Tests PrefixFinder's search of a fake home for Wine prefixes kept by several game managers, and
 * heroicWinePrefixes and lutrisGameNames directly. Each test lays out prefixes and manager files
 * under a TempDir, SetUp points every PrefixSearchRoots folder inside it, and findRows() drops
 * ProgramStore results and makes paths relative to home before comparing with an ordered list.
 * Several tests plant FIFOs, a locked, malformed or never-ending SQLite database, under a
 * HangGuard, and require that the search ends, leaves no files beside the database and falls back
 * to the config file's slug for a label.
 */
#include "platform/prefixes/HeroicPrefixes.h"
#include "platform/prefixes/LutrisDatabase.h"
#include "platform/prefixes/PrefixFinder.h"

#include "FakeHome.h"
#include "HangGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// A comparable reduction of FoundPrefix; the defaulted == lets EXPECT_EQ compare whole vectors of
// rows.
struct Row {
    PrefixOrigin origin;
    std::string label;
    fs::path path; // below the home folder

    bool operator==(const Row&) const = default;
};

// Prints the origin as its number so failure output stays readable.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << static_cast<int>(row.origin) << " [" << row.label << "] " << row.path;
}

// A head-only user hive; with makePrefix's drive_c it is enough for a folder to be listed as a
// prefix in these tests.
const std::string kUserReg = test::userRegText("win64", "");

// Lutris's games table, with the columns the search reads among others Lutris has.
const char* const kGamesTable =
    "CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, slug TEXT, installer_slug TEXT, "
    "parent_slug TEXT, platform TEXT, runner TEXT, executable TEXT, directory TEXT, "
    "updated DATETIME, lastplayed INTEGER, installed INTEGER, installed_at INTEGER, "
    "year INTEGER, configpath TEXT, has_custom_banner INTEGER, has_custom_icon INTEGER, "
    "playtime REAL, hidden INTEGER, service TEXT, service_id TEXT);";

// Runs the sqlite3 command-line tool; the path is single-quoted and the SQL double-quoted, so
// neither may contain its own quote. ASSERT_EQ in a void helper returns only from here, not from
// the calling test.
void makeDatabase(const fs::path& file, const std::string& statements) {
    fs::create_directories(file.parent_path());
    const std::string command =
        "sqlite3 '" + file.string() + "' \"" + kGamesTable + statements + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class ManagerPrefixesTest : public ::testing::Test {
protected:
    // All four roots lie inside the temporary home.
    void SetUp() override {
        roots.home = home.path();
        roots.dataHome = home / ".local/share";
        roots.configHome = home / ".config";
        roots.programStore = home / ".local/share/vellicor";
    }

    // The finder gets an empty list; rows keep the order find() returns them in.
    std::vector<Row> findRows() {
        std::vector<Row> rows;
        for (const FoundPrefix& p : PrefixFinder({}).find(roots))
            if (p.origin != PrefixOrigin::ProgramStore)
                rows.push_back({p.origin, p.label, p.path.lexically_relative(home.path())});
        return rows;
    }

    // The prefix is written with ~/, so the search must expand it against the home root; the file
    // stem is the game's configpath, whose slug drops the trailing number, e.g. war-1 gives war.
    void lutrisGame(const std::string& fileStem, const std::string& prefix) {
        test::makePrefix(home / prefix, kUserReg, std::nullopt);
        test::putFile(home / ".local/share/lutris/games" / (fileStem + ".yml"),
                      "game:\n  exe: drive_c/x.exe\n  prefix: ~/" + prefix + "\nrunner: wine\n");
    }

    test::TempDir home;
    PrefixSearchRoots roots;
};

// A bottle made in a folder of the user's choice, and bottles kept where data.yml says.
TEST_F(ManagerPrefixesTest, BottlesFollowsPlaceholdersAndItsCustomFolder) {
    const fs::path bottles = home / ".local/share/bottles";
    // A bottle outside the bottles folder, reached only through the placeholder.yml below,
    // labelled by its non-ASCII Name.
    test::makePrefix(home / "Elsewhere/Battle", kUserReg, std::nullopt);
    test::putFile(home / "Elsewhere/Battle/bottle.yml",
                  "Name: 战网\nPath: " + (home / "Elsewhere/Battle").string() +
                      "\nCustom_Path: true\nArch: win64\n");
    test::putFile(bottles / "bottles/Battle/placeholder.yml",
                  "Path: " + (home / "Elsewhere/Battle").string() + "\n");
    // A placeholder that is not valid YAML is skipped without stopping the search.
    test::putFile(bottles / "bottles/Broken/placeholder.yml", "Path: [\n");
    // ~/Bottles must expand to the fake home; bottles there are listed too.
    test::putFile(bottles / "data.yml", "custom_bottles_path: ~/Bottles\n");
    test::makePrefix(home / "Bottles/Games", kUserReg, std::nullopt);
    test::putFile(home / "Bottles/Games/bottle.yml", "Name: Games\nArch: win64\n");
    // A bottle with no bottle.yml is labelled by its folder name.
    test::makePrefix(home / "Bottles/NoName", kUserReg, std::nullopt);
    const fs::path flatpak = home / ".var/app/com.usebottles.bottles/data/bottles";
    // The flatpak data.yml names an absolute folder, which is searched as well.
    test::putFile(flatpak / "data.yml", "custom_bottles_path: " + (home / "Flat").string() + "\n");
    test::makePrefix(home / "Flat/StarCraft", kUserReg, std::nullopt);

    const std::vector<Row> expected = {
        {PrefixOrigin::Bottles, "战网", "Elsewhere/Battle"},
        {PrefixOrigin::Bottles, "Games", "Bottles/Games"},
        {PrefixOrigin::Bottles, "NoName", "Bottles/NoName"},
        {PrefixOrigin::Bottles, "StarCraft", "Flat/StarCraft"},
    };
    EXPECT_EQ(findRows(), expected);
}

// Lutris's own names for its games, from its database; the file's slug where it has none.
TEST_F(ManagerPrefixesTest, LutrisNamesComeFromItsDatabase) {
    lutrisGame("warcraft-iii-reign-of-chaos-1690000000", "Games/war3");
    lutrisGame("diablo-ii-1690000001", "Games/d2");
    // Only the first game has a row with a matching configpath, so it gets the database name; the
    // other keeps its slug, and the unrelated row adds nothing.
    makeDatabase(home / ".local/share/lutris/pga.db",
                 "INSERT INTO games (name, slug, runner, configpath) VALUES "
                 "('Warcraft III: Reign of Chaos', 'warcraft-iii-reign-of-chaos', 'wine', "
                 "'warcraft-iii-reign-of-chaos-1690000000'), "
                 "('Other', 'other', 'linux', 'other-1');");
    const std::vector<Row> expected = {
        {PrefixOrigin::Lutris, "diablo-ii", "Games/d2"},
        {PrefixOrigin::Lutris, "Warcraft III: Reign of Chaos", "Games/war3"},
    };
    EXPECT_EQ(findRows(), expected);
}

TEST_F(ManagerPrefixesTest, ALockedOrOddLutrisDatabaseFallsBackToTheSlug) {
    const test::HangGuard guard;
    const fs::path database = home / ".local/share/lutris/pga.db";
    makeDatabase(database, "INSERT INTO games (name, configpath) VALUES ('War', 'war-1');");
    lutrisGame("war-1", "Games/war3");

    // Lutris in a process of its own, in the middle of a write.
    FILE* writer = ::popen(("sqlite3 '" + database.string() + "'").c_str(), "w");
    ASSERT_NE(writer, nullptr);
    std::fputs("BEGIN EXCLUSIVE;\n", writer);
    std::fflush(writer);
    sqlite3* probe = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &probe), SQLITE_OK);
    // Retries every 10 ms until BEGIN IMMEDIATE fails, so the writer's lock is surely held before
    // the checks run.
    while (sqlite3_exec(probe, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK)
        ::usleep(10000);
    sqlite3_close(probe);
    EXPECT_TRUE(lutrisGameNames(database, {"war-1"}).empty())
        << "Lutris is writing: no wait, no names";
    // While locked, the search labels the game by its slug.
    const std::vector<Row> slug = {{PrefixOrigin::Lutris, "war", "Games/war3"}};
    EXPECT_EQ(findRows(), slug);
    std::fputs("ROLLBACK;\n", writer);
    // pclose returns 0 once the writer process has ended cleanly and its lock is gone, after which
    // the name reads again.
    ASSERT_EQ(::pclose(writer), 0);
    EXPECT_EQ(lutrisGameNames(database, {"war-1"}).at("war-1"), "War");

    fs::remove(database);
    // The database path becomes a FIFO, then a text file, then nothing; each time the label falls
    // back to the slug and opening the FIFO must not block.
    ASSERT_EQ(::mkfifo(database.c_str(), 0600), 0);
    EXPECT_EQ(findRows(), slug);
    fs::remove(database);
    test::putFile(database, "not a database");
    EXPECT_EQ(findRows(), slug);
    fs::remove(database);
    EXPECT_EQ(findRows(), slug);
}

// Databases left as other programs may leave them: the search ends at once, creates nothing
// beside the database, and names the game by its slug when the database cannot say.
TEST_F(ManagerPrefixesTest, AHostileLutrisDatabaseNeitherHangsTheSearchNorGetsFilesBesideIt) {
    const test::HangGuard guard;
    const fs::path lutris = home / ".local/share/lutris";
    const fs::path database = lutris / "pga.db";
    // Builds a database without the games table, so a view can take that name.
    const auto plainDatabase = [&](const std::string& statements) {
        const std::string command = "sqlite3 '" + database.string() + "' \"" + statements + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* label;
    };
    const Case cases[] = {
        {"games is a view that never ends",
         [&] {
             // A recursive view with no end, so reading all rows would never finish; the slug
             // label shows the read is given up.
             plainDatabase("CREATE VIEW games AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n) SELECT 'war-1' AS configpath, 'Loop' || i AS "
                           "name FROM n;");
         },
         "war"},
        {"a FIFO where SQLite would look for a hot journal",
         [&] {
             makeDatabase(database,
                          "INSERT INTO games (name, configpath) VALUES ('War', 'war-1');");
             // A FIFO at pga.db-journal, where SQLite checks for a hot journal on opening; the
             // name must still be read.
             ASSERT_EQ(::mkfifo((lutris / "pga.db-journal").c_str(), 0600), 0);
         },
         "War"},
        {"a database in WAL mode",
         [&] {
             // In WAL mode SQLite keeps -wal and -shm files beside the database; the loop below
             // requires none exist after the search, yet the name is still read.
             makeDatabase(database, "PRAGMA journal_mode=WAL; INSERT INTO games (name, configpath) "
                                    "VALUES ('War', 'war-1');");
         },
         "War"},
        {"a name longer than any game's",
         [&] {
             // A 100000-character name is not used as a label; the slug is used instead.
             makeDatabase(database, "INSERT INTO games (name, configpath) VALUES "
                                    "(printf('%.*c', 100000, 'x'), 'war-1');");
         },
         "war"},
    };
    lutrisGame("war-1", "Games/war3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all clears whatever the previous case left, file, FIFO or folder.
        fs::remove_all(lutris / "pga.db");
        fs::remove_all(lutris / "pga.db-journal");
        c.make();
        const std::vector<Row> expected = {{PrefixOrigin::Lutris, c.label, "Games/war3"}};
        EXPECT_EQ(findRows(), expected);
        for (const char* beside : {"pga.db-wal", "pga.db-shm"})
            EXPECT_FALSE(fs::exists(lutris / beside)) << beside;
    }
}

TEST_F(ManagerPrefixesTest, FindsWinetricksCrossOverPlayOnLinuxAndHeroic) {
    test::makePrefix(home / ".local/share/wineprefixes/d2", kUserReg, std::nullopt);
    test::makePrefix(home / ".cxoffice/Warcraft III", kUserReg, std::nullopt);
    // The conf file marks the folder; the installers folder beside it has no prefix and is not
    // listed.
    test::putFile(home / ".cxoffice/Warcraft III/cxbottle.conf", "[Bottle]\n\"Updater\" = \"\"\n");
    fs::create_directories(home / ".cxoffice/installers");
    test::makePrefix(home / ".Phoenicis/containers/wineprefix/StarCraft", kUserReg, std::nullopt);

    // Heroic: a game's own prefix, the default folder, and the folder config.json names.
    test::makePrefix(home / "Prefixes/Diablo II", kUserReg, std::nullopt);
    test::putFile(home / ".config/heroic/GamesConfig/1207658930.json",
                  "{\n  \"1207658930\": {\n    \"autoInstallDxvk\": true,\n"
                  "    \"winePrefix\": \"~/Prefixes/Diablo II\",\n"
                  "    \"wineVersion\": {\"name\": \"Wine-GE\", \"type\": \"wine\"}\n  },\n"
                  "  \"version\": \"v0\",\n  \"explicit\": true\n}\n");
    // Unparsable JSON that is skipped without stopping the search.
    test::putFile(home / ".config/heroic/GamesConfig/broken.json", "{\"x\": ");
    test::makePrefix(home / "Games/Heroic/Prefixes/default/StarCraft", kUserReg, std::nullopt);
    const fs::path flatpakConfig = home / ".var/app/com.heroicgameslauncher.hgl/config/heroic";
    // Names the default prefix folder; the winePrefix key inside defaultSettings is not taken as a
    // game's prefix.
    test::putFile(flatpakConfig / "config.json",
                  "{\"defaultSettings\": {\"defaultWinePrefix\": \"" +
                      (home / "HeroicPrefixes").string() + "\", \"winePrefix\": \"x\"}}");
    test::makePrefix(home / "HeroicPrefixes/Warcraft III", kUserReg, std::nullopt);

    const std::vector<Row> expected = {
        {PrefixOrigin::PlayOnLinux, "StarCraft", ".Phoenicis/containers/wineprefix/StarCraft"},
        {PrefixOrigin::Winetricks, "d2", ".local/share/wineprefixes/d2"},
        {PrefixOrigin::CrossOver, "Warcraft III", ".cxoffice/Warcraft III"},
        {PrefixOrigin::Heroic, "Diablo II", "Prefixes/Diablo II"},
        {PrefixOrigin::Heroic, "StarCraft", "Games/Heroic/Prefixes/default/StarCraft"},
        {PrefixOrigin::Heroic, "Warcraft III", "HeroicPrefixes/Warcraft III"},
    };
    EXPECT_EQ(findRows(), expected);
}

TEST(HeroicPrefixesTest, ReadsEachGamesWinePrefix) {
    // Only a top-level member whose winePrefix is a non-empty string yields a path; the string
    // "version" member is passed over.
    EXPECT_EQ(heroicWinePrefixes("{\"a\": {\"winePrefix\": \"/p/a\"}, \"version\": \"v0\"}"),
              std::vector<std::string>{"/p/a"});
    // Empty text, an array, a number, a bare string, an empty string and broken JSON each give an
    // empty list.
    for (const char* odd : {"", "[1, 2]", "{\"a\": {\"winePrefix\": 5}}", "{\"a\": \"x\"}",
                            "{\"a\": {\"winePrefix\": \"\"}}", "{unclosed"})
        EXPECT_TRUE(heroicWinePrefixes(odd).empty()) << odd;
}

// FIFOs where the search's files should be are passed over; the search ends.
TEST_F(ManagerPrefixesTest, FifosInTheSearchArePassedOver) {
    // Opening a FIFO for reading blocks until a writer appears, so each one planted where the
    // search reads a file would stop a search that opened it.
    const test::HangGuard guard;
    const auto fifo = [](const fs::path& path) {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    };
    // Its user.reg is a FIFO, yet the folder is still listed from system.reg.
    test::makePrefix(home / ".wine", std::nullopt, test::systemRegText("win32", ""));
    fifo(home / ".wine/user.reg");
    test::makePrefix(home / ".local/share/bottles/bottles/B", kUserReg, std::nullopt);
    // B and P are still listed, labelled by folder name, though their yml files are FIFOs.
    fifo(home / ".local/share/bottles/bottles/B/bottle.yml");
    fifo(home / ".local/share/bottles/data.yml");
    test::makePrefix(home / ".local/share/bottles/bottles/P", kUserReg, std::nullopt);
    fifo(home / ".local/share/bottles/bottles/P/placeholder.yml");
    fifo(home / ".config/lutris/games/fifo.yml");
    fifo(home / ".config/heroic/GamesConfig/fifo.json");
    fifo(home / ".config/heroic/config.json");
    const fs::path steam = home / ".local/share/Steam";
    fifo(steam / "steamapps/libraryfolders.vdf");
    test::makePrefix(steam / "steamapps/compatdata/10/pfx", kUserReg, std::nullopt);
    // The compatdata prefix is labelled by its folder number since its manifest cannot be read.
    fifo(steam / "steamapps/appmanifest_10.acf");

    const std::vector<Row> expected = {
        {PrefixOrigin::WineDefault, "", ".wine"},
        {PrefixOrigin::Bottles, "B", ".local/share/bottles/bottles/B"},
        {PrefixOrigin::Bottles, "P", ".local/share/bottles/bottles/P"},
        {PrefixOrigin::Steam, "10", ".local/share/Steam/steamapps/compatdata/10/pfx"},
    };
    EXPECT_EQ(findRows(), expected);
}

} // namespace
} // namespace vellicor
