/*
 * Tests the prefixes command, which lists each Wine prefix it finds under the home folder these
 * tests lay out. Each row gives the source, a name, the games found in it, the architecture and
 * the path, in text or as JSON. putFile and makePrefix build the folders, Lutris files and
 * user.reg that the search looks at. The last two tests put a looping SQLite view and FIFOs where
 * the program reads, and require the command to return promptly and leave no extra files.
 */
#include "CliFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace vellicor::test {
namespace {

using ::testing::HasSubstr;

// Missing parent folders are created first. The text is then written in binary mode, truncating
// any file of that name.
void putFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A prefix as Wine leaves it; war3 adds WarCraft III's install key to its user.reg.
void makePrefix(const std::filesystem::path& dir, bool war3) {
    // The header's #arch=win64 line is what the listings report as 64-bit. drive_c is created next
    // to user.reg.
    std::filesystem::create_directories(dir / "drive_c");
    std::string userReg = "WINE REGISTRY Version 2\n;; All keys relative to "
                          "REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n";
    if (war3)
        userReg += "[Software\\\\Blizzard Entertainment\\\\Warcraft III] 1700000000\n"
                   "\"InstallPath\"=\"C:\\\\Warcraft III\"\n";
    putFile(dir / "user.reg", userReg);
}

class CliPrefixesTest : public CliFixture {
protected:
    // ~/ in the Lutris file resolves against this folder, as the expected path home()/Games/war3
    // shows.
    std::filesystem::path home() const { return root() / "home"; }
};

TEST_F(CliPrefixesTest, ListsWhatTheSearchFindsForPeopleAndScripts) {
    // Three entries are expected. The first is a Lutris game whose yml points at ~/Games/war3. The
    // second is a prefix under wineprefixes. The third is the program's own storage, which has no
    // name ("-"), no games and an unknown architecture.
    makePrefix(home() / "Games/war3", true);
    putFile(home() / ".config/lutris/games/warcraft-iii-1690000000.yml",
            "game:\n  prefix: ~/Games/war3\nname: Warcraft III\n");
    makePrefix(home() / ".local/share/wineprefixes/empty", false);

    const CliRun text = run({QStringLiteral("prefixes")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_THAT(text.out, HasSubstr("Lutris\tWarcraft III\tWarCraft III\t64位\t" +
                                    (home() / "Games/war3").string() + "\n"));
    EXPECT_THAT(text.out, HasSubstr("winetricks\tempty\t无\t64位\t" +
                                    (home() / ".local/share/wineprefixes/empty").string() + "\n"));
    EXPECT_THAT(text.out, HasSubstr("本程序自己的存储\t-\t无\t未知\t"));

    const CliRun json =
        run({QStringLiteral("prefixes"), QStringLiteral("--json"), QStringLiteral("--prefix"),
             QString::fromStdString((home() / "Games/war3").string())},
            false);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonArray all = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    // Lutris comes first. --prefix makes only that entry current, and the third entry's name is
    // null, matching "-" in the text listing.
    ASSERT_EQ(all.size(), 3) << json.out;
    const QJsonObject lutris = all[0].toObject();
    EXPECT_EQ(lutris[QStringLiteral("source")].toString(), QStringLiteral("lutris"));
    EXPECT_EQ(lutris[QStringLiteral("name")].toString(), QStringLiteral("Warcraft III"));
    EXPECT_EQ(lutris[QStringLiteral("games")].toArray(), QJsonArray{QStringLiteral("war3")});
    EXPECT_EQ(lutris[QStringLiteral("arch")].toString(), QStringLiteral("win64"));
    EXPECT_EQ(lutris[QStringLiteral("path")].toString(),
              QString::fromStdString((home() / "Games/war3").string()));
    EXPECT_TRUE(lutris[QStringLiteral("current")].toBool()) << "the prefix --prefix names";
    EXPECT_FALSE(all[1].toObject()[QStringLiteral("current")].toBool());
    EXPECT_TRUE(all[2].toObject()[QStringLiteral("name")].isNull());
}

// Lutris's database as a hostile or odd one may be: a games view that never ends, a FIFO where
// SQLite would look for a hot journal. The command returns, naming the game by its file, and
// leaves nothing beside the database.
TEST_F(CliPrefixesTest, AHostileLutrisDatabaseDoesNotHoldTheCommandUp) {
    makePrefix(home() / "Games/war3", true);
    // This yml has no name field, so the expected row names the game "warcraft-iii", which is its
    // file name without the trailing number.
    putFile(home() / ".config/lutris/games/warcraft-iii-1690000000.yml",
            "game:\n  prefix: ~/Games/war3\n");
    const std::filesystem::path lutris = home() / ".local/share/lutris";
    std::filesystem::create_directories(lutris);
    // The recursive view never ends, so any query that reads all its rows never finishes. The
    // setup needs the sqlite3 tool and asserts that it succeeded.
    const std::string command =
        "sqlite3 '" + (lutris / "pga.db").string() +
        "' \"CREATE VIEW games AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
        "SELECT 'warcraft-iii-1690000000' AS configpath, 'Loop' || i AS name FROM n;\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Opening a FIFO blocks until the other end is opened, so a journal check that opens this file
    // without care would wait forever.
    ASSERT_EQ(::mkfifo((lutris / "pga.db-journal").c_str(), 0600), 0);

    const CliRun result = run({QStringLiteral("prefixes")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Lutris\twarcraft-iii\tWarCraft III\t64位\t" +
                                      (home() / "Games/war3").string() + "\n"));
    // The command must also create no WAL or shared-memory files beside pga.db.
    for (const char* beside : {"pga.db-wal", "pga.db-shm"})
        EXPECT_FALSE(std::filesystem::exists(lutris / beside)) << beside;
}

// A FIFO where user.reg should be is refused by name; the program does not wait on it.
TEST_F(CliPrefixesTest, AFifoForUserRegIsRefusedAtOnce) {
    // Opening this FIFO for reading would block with no writer, so the test returns only if the
    // program checks the file's type first. The error must name the path and say that it is a
    // named pipe.
    ASSERT_EQ(::mkfifo((prefix() / "user.reg").c_str(), 0600), 0);
    const CliRun result = run({QStringLiteral("list")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr((prefix() / "user.reg").string()));
    EXPECT_THAT(result.err, HasSubstr("命名管道"));
}

} // namespace
} // namespace vellicor::test
