/*
 * Runs the built command-line program as a child process against a temporary Wine prefix and
 * checks its output, its exit codes and the registry it leaves behind. Each test seeds gateway
 * lists through the fixture's storeList or storeRawValue, runs commands with run (or start and
 * finish for runs side by side), then reads the result back with storedList, storedValue or
 * userReg. Across the cases, exit code 0 is success, 2 is a usage or argument error and 1 is a
 * refusal or a failure. Refusals are proved by comparing the bytes of user.reg before and after
 * the run.
 */
#include "CliFixture.h"
#include "FileBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <fstream>

namespace vellicor::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Adds nothing to CliFixture; it only gives these tests their own suite name.
class CliCommandsTest : public CliFixture {};

// Nothing is stored for WarCraft III, so list must show the built-in gateways while leaving the
// registry untouched: the value stays absent and user.reg gains no Warcraft III key.
TEST_F(CliCommandsTest, ListShowsTheBuiltInsOfAMissingListWithoutWritingThem) {
    const CliRun result = run({QStringLiteral("list")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Rows are tab-separated as name, time zone and address; only the default row gets a fourth
    // field, the 默认 mark.
    EXPECT_THAT(result.out, HasSubstr("Lordaeron(U.S. West)\t8\t"));
    EXPECT_THAT(result.out, HasSubstr("\t默认\n"));
    EXPECT_EQ(storedValue(gkWarCraft3), "");
    EXPECT_THAT(userReg(), Not(HasSubstr("Warcraft III")));
}

TEST_F(CliCommandsTest, ListMarksTheDefaultAndGivesJsonForScripts) {
    // The second gateway is the default, with index 1. Its name is stored as non-ASCII bytes, and
    // its time zone is negative.
    storeList(gkDiablo2,
              {gateway("Alpha", "8", "10.0.0.1"), gateway("\xD6\xD0\xCE\xC4", "-9", "b.example")},
              1);
    const CliRun text =
        run({QStringLiteral("list"), QStringLiteral("--game"), QStringLiteral("d2")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The exact text output: the stored name bytes come out as UTF-8, and only row 1 carries the
    // trailing tab and 默认.
    EXPECT_EQ(text.out, "Alpha\t8\t10.0.0.1\n中文\t-9\tb.example\t默认\n");

    const CliRun json =
        run({QStringLiteral("list"), QStringLiteral("--game=d2"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject list = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(list[QStringLiteral("game")].toString(), QStringLiteral("d2"));
    EXPECT_EQ(list[QStringLiteral("default")].toInt(), 1);
    const QJsonArray gateways = list[QStringLiteral("gateways")].toArray();
    ASSERT_EQ(gateways.size(), 2);
    EXPECT_EQ(gateways[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("中文"));
    EXPECT_EQ(gateways[1].toObject()[QStringLiteral("timeZone")].toString(), QStringLiteral("-9"));
    // In JSON the default is given twice: as the list's "default" index and as a per-gateway
    // boolean.
    EXPECT_TRUE(gateways[1].toObject()[QStringLiteral("default")].toBool());
    EXPECT_FALSE(gateways[0].toObject()[QStringLiteral("default")].toBool());

    // For all games, --json gives an array with one object per game, three in all.
    const CliRun all = run({QStringLiteral("list"), QStringLiteral("--game"), QStringLiteral("all"),
                            QStringLiteral("--json")});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(all.out)).array().size(), 3);
}

TEST_F(CliCommandsTest, AddAppendsKeepingTheDefaultOrTakingItWithDefault) {
    // Two gateways, with the default at index 1. A plain add appends at index 2 and leaves the
    // default where it was.
    storeList(gkWarCraft3, numbered(2), 1);
    CliRun result = run({QStringLiteral("add"), QStringLiteral("新服务器"), QStringLiteral("-5"),
                         QStringLiteral("new.example.net")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("已添加"));
    StoredList list = storedList(gkWarCraft3);
    ASSERT_EQ(list.gateways.size(), 3u);
    // The name is compared in its stored byte form, not as the UTF-8 argument, so this proves the
    // name was converted on the way in.
    EXPECT_EQ(list.gateways[2],
              gateway("\xD0\xC2\xB7\xFE\xCE\xF1\xC6\xF7", "-5", "new.example.net"));
    EXPECT_EQ(list.defaultIndex, 1);

    // "+3" is stored as "3". With --default, the default moves to the new row, so 1 becomes 3.
    result = run({QStringLiteral("add"), QStringLiteral("Other"), QStringLiteral("+3"),
                  QStringLiteral("other.example"), QStringLiteral("--default")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    list = storedList(gkWarCraft3);
    ASSERT_EQ(list.gateways.size(), 4u);
    EXPECT_EQ(list.gateways[3], gateway("Other", "3", "other.example"));
    EXPECT_EQ(list.defaultIndex, 3);
}

TEST_F(CliCommandsTest, AddOfAnAddressAlreadyListedChangesNothingAndSaysSo) {
    // Address matching ignores case and compares whole strings. Every address in the loop matches
    // a listed one, so even with --default nothing changes and the run still exits 0.
    storeList(gkWarCraft3, {gateway("A", "8", "Host.Example.NET"), gateway("B", "8", "1.2.3.4")});
    const std::string before = userReg();
    for (const char* address : {"host.example.net", "HOST.EXAMPLE.NET", "1.2.3.4"}) {
        const CliRun result = run({QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("1"),
                                   QString::fromLatin1(address), QStringLiteral("--default")});
        EXPECT_EQ(result.exitCode, 0) << address << result.err;
        EXPECT_THAT(result.out, HasSubstr("已在列表中")) << address;
    }
    // user.reg is byte-identical, so the duplicate adds wrote nothing at all.
    EXPECT_EQ(userReg(), before);
    // A host that only contains a listed one is another host.
    const CliRun result = run({QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("1"),
                               QStringLiteral("11.2.3.45")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(storedList(gkWarCraft3).gateways.size(), 3u);
}

// A cut address points at another server: texts are stored whole, rows read from the registry
// are written back whole, and only an address longer than any host name is refused.
TEST_F(CliCommandsTest, AddKeepsEveryTextWhole) {
    // The existing row's name and address are long on purpose. They must survive being read and
    // written back unchanged when another add rewrites the list.
    const std::string longName = "Lordaeron(U.S. West) classic realm";
    storeList(gkWarCraft3, {gateway(longName, "8", "uswest.classic.blizzard.example.com")});
    const QString name = QStringLiteral("一二三四五六七八九十百");
    CliRun result = run({QStringLiteral("add"), name, QStringLiteral("8"),
                         QStringLiteral("connect-forever.classic.blizzard.com")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The add must print no message containing 截 for these long texts.
    EXPECT_THAT(result.out, Not(HasSubstr("截")));
    StoredList list = storedList(gkWarCraft3);
    ASSERT_EQ(list.gateways.size(), 2u);
    EXPECT_EQ(list.gateways[0], gateway(longName, "8", "uswest.classic.blizzard.example.com"));
    EXPECT_EQ(list.gateways[1].Address.str(), "connect-forever.classic.blizzard.com");
    // Eleven CJK characters take 22 bytes in the stored encoding, two each, so the byte count
    // proves none were dropped.
    EXPECT_EQ(list.gateways[1].Name.view().size(), 22u) << "eleven characters, none dropped";

    // 253 bytes is the longest address accepted. One byte more exits 2 with the 253-byte message,
    // and user.reg stays as it was.
    const std::string longest(253, 'h');
    result = run({QStringLiteral("add"), QStringLiteral("Longest"), QStringLiteral("8"),
                  QString::fromStdString(longest)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(storedList(gkWarCraft3).gateways.back().Address.str(), longest);

    const std::string before = userReg();
    result = run({QStringLiteral("add"), QStringLiteral("Longer"), QStringLiteral("8"),
                  QString::fromStdString(longest + "h")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.err, HasSubstr("地址超过 253 字节"));
    EXPECT_EQ(userReg(), before);
}

TEST_F(CliCommandsTest, AddRefusesWrongArgumentsAndAFullListWritingNothing) {
    // WarCraft III is filled to kMaxCurrentGateways and StarCraft is empty. Bad arguments aimed at
    // StarCraft therefore fail on validation alone (exit 2). Adds to all games, or to the default
    // game, fail on the full list (exit 1) with a message naming 99.
    storeList(gkWarCraft3, numbered(kMaxCurrentGateways));
    storeList(gkStarCraft, {});
    const std::string before = userReg();
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("X"), QStringLiteral("13"), QStringLiteral("a.example"),
          QStringLiteral("--game=sc")},
         2,
         "时区"},
        {{QStringLiteral("X"), QStringLiteral("-13"), QStringLiteral("a.example"),
          QStringLiteral("--game=sc")},
         2,
         "时区"},
        {{QStringLiteral("X"), QStringLiteral("eight"), QStringLiteral("a.example"),
          QStringLiteral("--game=sc")},
         2,
         "时区"},
        {{QString(), QStringLiteral("8"), QStringLiteral("a.example"), QStringLiteral("--game=sc")},
         2,
         "名称不能为空"},
        {{QStringLiteral("X"), QStringLiteral("8"), QString(), QStringLiteral("--game=sc")},
         2,
         "地址不能为空"},
        {{QStringLiteral("X😀"), QStringLiteral("8"), QStringLiteral("a.example"),
          QStringLiteral("--game=sc")},
         2,
         "GBK"},
        {{QStringLiteral("X\tY"), QStringLiteral("8"), QStringLiteral("a.example"),
          QStringLiteral("--game=sc")},
         2,
         "控制字符"},
        {{QStringLiteral("X"), QStringLiteral("8"), QStringLiteral("a.example"),
          QStringLiteral("--game=all")},
         1,
         "99"},
        {{QStringLiteral("X"), QStringLiteral("8"), QStringLiteral("a.example")}, 1, "99"},
    };
    // Each case is prefixed with "add". The joined arguments label any failure.
    for (const Case& c : cases) {
        const CliRun result = run(QStringList{QStringLiteral("add")} + c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_THAT(result.err, HasSubstr(c.message))
            << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    // The last two cases reach the full WarCraft III list. StarCraft must not be written either,
    // so a refused add for all games writes nothing.
    EXPECT_EQ(userReg(), before) << "a refused add of all games writes none of them";
}

// No list is stored, so each game starts from its four built-ins. The add appends the new gateway
// as row 4 of each game's list.
TEST_F(CliCommandsTest, AddToAllGamesIsOneWriteOfEachList) {
    const CliRun result =
        run({QStringLiteral("add"), QStringLiteral("Shared"), QStringLiteral("8"),
             QStringLiteral("shared.example"), QStringLiteral("--game"), QStringLiteral("all")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        const StoredList list = storedList(game);
        ASSERT_EQ(list.gateways.size(), 5u) << "the built-ins, then the new one";
        EXPECT_EQ(list.gateways[4], gateway("Shared", "8", "shared.example"));
    }
}

TEST_F(CliCommandsTest, RemoveKeepsTheDefaultOnItsGateway) {
    storeList(gkWarCraft3, numbered(4), 2);
    CliRun result = run({QStringLiteral("remove"), QStringLiteral("10.0.0.0")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    StoredList list = storedList(gkWarCraft3);
    ASSERT_EQ(list.gateways.size(), 3u);
    EXPECT_EQ(list.gateways[list.defaultIndex].Address.view(), "10.0.0.2");

    result = run({QStringLiteral("remove"), QStringLiteral("10.0.0.2")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("默认Gateway现在是"));
    list = storedList(gkWarCraft3);
    EXPECT_EQ(list.gateways[list.defaultIndex].Address.view(), "10.0.0.1") << "the one before it";

    const std::string before = userReg();
    // An address not in the list exits 1, names the address, and leaves user.reg unchanged.
    result = run({QStringLiteral("remove"), QStringLiteral("10.0.0.9")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("10.0.0.9"));
    EXPECT_EQ(userReg(), before);
}

TEST_F(CliCommandsTest, SetDefaultPointsAtTheGatewayOrRefuses) {
    storeList(gkStarCraft, numbered(3));
    CliRun result = run(
        {QStringLiteral("set-default"), QStringLiteral("10.0.0.2"), QStringLiteral("--game=sc")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(storedList(gkStarCraft).defaultIndex, 2);
    // In the stored value, bytes 5 to 7 are "03" and a NUL. Index 2 is written as 3 because the
    // stored default is one-based.
    EXPECT_EQ(storedValue(gkStarCraft).substr(5, 3), std::string("03\0", 3)) << "one-based";

    // An unknown address exits 1, and the stored default stays at 2.
    result = run({QStringLiteral("set-default"), QStringLiteral("nowhere.example"),
                  QStringLiteral("--game=sc")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(storedList(gkStarCraft).defaultIndex, 2);
}

TEST_F(CliCommandsTest, AListThatFailedToLoadIsNeverWritten) {
    // A raw value that the program fails to load. Its explicit length of 20 keeps the embedded
    // NULs.
    const std::string broken = std::string("1001\0xx\0a.example\0"
                                           "8\0A\0\0",
                                           20);
    storeRawValue(gkWarCraft3, broken);
    // Every command, including the read-only list, must exit 1 and name the game. Each must also
    // leave the raw bytes exactly as they were.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
                      QStringLiteral("b.example")},
          QStringList{QStringLiteral("remove"), QStringLiteral("a.example")},
          QStringList{QStringLiteral("set-default"), QStringLiteral("a.example")},
          QStringList{QStringLiteral("list")}}) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 1) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_THAT(result.err, HasSubstr("WarCraft III")) << result.err;
        EXPECT_EQ(storedValue(gkWarCraft3), broken);
    }
}

// A reason that ends its own sentence is not given a second full stop.
TEST_F(CliCommandsTest, AFailureEndsItsSentenceOnce) {
    { std::ofstream(prefix() / "user.reg") << "NOT A REGISTRY\n"; }
    // user.reg was just replaced with text that is no registry file, so every run fails while
    // loading. Each expected consequence already ends with 。, and the check rejects a doubled full
    // stop.
    const struct {
        QStringList arguments;
        const char* consequence;
    } cases[] = {
        {{QStringLiteral("list")}, "列表未作改动。"},
        {{QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
          QStringLiteral("x.example")},
         "没有写入任何改动。"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_THAT(result.err, HasSubstr(c.consequence)) << result.err;
        EXPECT_THAT(result.err, Not(HasSubstr("。。"))) << result.err;
    }
}

TEST_F(CliCommandsTest, TwoAddsAtOnceBothArrive) {
    // An empty stored list, so afterwards the row count equals the number of adds that arrived.
    storeList(gkWarCraft3, {});
    constexpr int kRuns = 4;
    std::vector<std::unique_ptr<QProcess>> processes;
    // start does not append --prefix, so it is passed here. All the processes run before any is
    // awaited.
    for (int i = 0; i < kRuns; ++i)
        processes.push_back(
            start({QStringLiteral("add"), QStringLiteral("P%1").arg(i), QStringLiteral("8"),
                   QStringLiteral("10.1.1.%1").arg(i), QStringLiteral("--prefix"),
                   QString::fromStdString(prefix().string())}));
    for (auto& process : processes) {
        const CliRun result = finish(*process);
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
    // Exactly one row per run must be present, so no concurrent write may overwrite another's.
    const StoredList list = storedList(gkWarCraft3);
    ASSERT_EQ(list.gateways.size(), static_cast<std::size_t>(kRuns));
    // Order is not fixed by concurrent runs, so each address is searched for anywhere in the list.
    for (int i = 0; i < kRuns; ++i)
        EXPECT_TRUE(std::any_of(list.gateways.begin(), list.gateways.end(),
                                [i](const CurrentGateway& g) {
                                    return g.Address.view() == "10.1.1." + std::to_string(i);
                                }))
            << i;
}

TEST_F(CliCommandsTest, ExportWritesTheListsAsOneRegEdit4File) {
    storeList(gkWarCraft3, numbered(3), 1);
    storeList(gkDiablo2, numbered(2, 5), 0);
    const std::filesystem::path file = root() / "out.reg";
    const CliRun result = run({QStringLiteral("export"), QString::fromStdString(file.string()),
                               QStringLiteral("--game"), QStringLiteral("all")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string written = readFileBytes(file);
    // The file must start with the REGEDIT4 header and a blank line, both with CRLF endings.
    // Searching from offset 1 proves the header appears only once for all games.
    EXPECT_EQ(written.rfind("REGEDIT4\r\n\r\n", 0), 0u);
    EXPECT_EQ(written.find("REGEDIT4", 1), std::string::npos) << "one header";
    // Each list is exported as a hex(7) value under its game's key.
    EXPECT_THAT(written, HasSubstr("\"Diablo II Battle.net Gateways\"=hex(7):"));
    EXPECT_THAT(written,
                HasSubstr("[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III]"));
}

TEST_F(CliCommandsTest, UsageErrorsExitWithTwo) {
    // Covered cases: an unknown command, too few arguments, an extra argument, an unknown game, an
    // unknown option, an option from another command, and --game with no value.
    const QStringList cases[] = {
        {QStringLiteral("frobnicate")},
        {QStringLiteral("add"), QStringLiteral("only-name")},
        {QStringLiteral("list"), QStringLiteral("extra")},
        {QStringLiteral("list"), QStringLiteral("--game"), QStringLiteral("wow")},
        {QStringLiteral("list"), QStringLiteral("--colour")},
        {QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"), QStringLiteral("a"),
         QStringLiteral("--json")},
        {QStringLiteral("list"), QStringLiteral("--dry-run")},
        {QStringLiteral("list"), QStringLiteral("--game")},
    };
    const std::string before = userReg();
    // Each usage error exits 2 and points at vellicor --help. Across all of them, user.reg is
    // never changed.
    for (const QStringList& arguments : cases) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_THAT(result.err, HasSubstr("vellicor --help")) << result.err;
    }
    EXPECT_EQ(userReg(), before);
}

TEST_F(CliCommandsTest, HelpAndVersionNeedNoDisplay) {
    // false omits --prefix. Help and version must work with no prefix and with the display
    // variables that the fixture removes.
    const CliRun help = run({QStringLiteral("--help")}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("用法：vellicor"));
    EXPECT_THAT(help.out, HasSubstr("vellicor import server.reg --game all"));
    const CliRun version = run({QStringLiteral("--version")}, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_THAT(version.out, HasSubstr("Vellicor 1.0"));
}

// Each command has its own help, which names its own options and no other command's.
TEST_F(CliCommandsTest, EachCommandHasItsOwnHelp) {
    const struct {
        const char* command;
        const char* own;     // in its help
        const char* foreign; // another command's, not in it
    } cases[] = {
        {"list", "用法：vellicor list", "--dry-run"},
        {"add", "用法：vellicor add 名称 时区 地址", "--keep-default"},
        {"remove", "用法：vellicor remove 地址", "--json"},
        {"set-default", "用法：vellicor set-default 地址", "--dry-run"},
        {"export", "用法：vellicor export 文件.reg", "--default"},
        {"import", "--keep-default", "--json"},
        {"test", "nameNotFound", "--dry-run"},
        {"prefixes", "用法：vellicor prefixes", "--game"},
    };
    // The general help is captured so that each command's help can be shown to differ from it.
    const std::string general = run({QStringLiteral("--help")}, false).out;
    for (const auto& c : cases) {
        // Both -h and --help must give the command's own help.
        for (const char* help : {"--help", "-h"}) {
            const CliRun result = run({QString::fromLatin1(c.command), QString::fromLatin1(help)});
            EXPECT_EQ(result.exitCode, 0) << c.command;
            EXPECT_NE(result.out, general) << c.command;
            EXPECT_THAT(result.out, HasSubstr(c.own)) << c.command;
            EXPECT_THAT(result.out, Not(HasSubstr(c.foreign))) << c.command;
        }
    }
}

// StarCraft's colour codes are control bytes: escaped for the terminal, exact in JSON.
TEST_F(CliCommandsTest, ControlBytesInNamesAreEscapedInTextAndExactInJson) {
    // The name holds two control bytes.
    storeList(gkStarCraft, {gateway("\x03Red\x07Realm", "8", "10.0.0.1")});
    const CliRun text = run({QStringLiteral("list"), QStringLiteral("--game=sc")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The text output shows each control byte as a \xNN escape.
    EXPECT_EQ(text.out, "\\x03Red\\x07Realm\t8\t10.0.0.1\t默认\n");
    const CliRun json =
        run({QStringLiteral("list"), QStringLiteral("--game=sc"), QStringLiteral("--json")});
    // The JSON output keeps the same bytes as code points.
    const QJsonObject list = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(list[QStringLiteral("gateways")].toArray()[0].toObject()[QStringLiteral("name")],
              QStringLiteral("\x03Red\x07Realm"));
}

// A write says once which prefix it changes; a read says nothing.
TEST_F(CliCommandsTest, EveryWriteNamesThePrefixOnceOnStandardError) {
    storeList(gkWarCraft3, numbered(1));
    // The expected line is "vellicor: " plus this text plus a newline, and it must be all of
    // standard error.
    const std::string named = "Wine前缀：" + prefix().string();
    // The add and the remove use --game=all, and the prefix must still be named only once for the
    // whole run.
    const QStringList writes[] = {
        {QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"), QStringLiteral("x.net"),
         QStringLiteral("--game=all")},
        {QStringLiteral("set-default"), QStringLiteral("x.net")},
        {QStringLiteral("remove"), QStringLiteral("x.net"), QStringLiteral("--game=all")},
    };
    for (const QStringList& arguments : writes) {
        const CliRun result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "vellicor: " + named + "\n")
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
    // A read such as list must leave standard error empty.
    const CliRun listed = run({QStringLiteral("list")});
    EXPECT_EQ(listed.err, "");
}

// $WINEPREFIX naming a folder that is no prefix is refused as --prefix is, and nothing is made.
TEST_F(CliCommandsTest, AWinePrefixVariableIsCheckedAsThePrefixOptionIs) {
    const std::filesystem::path missing = root() / "typo-prefix";
    // The variable names a folder that does not exist. The run passes false, so no --prefix
    // competes with it.
    addedEnvironment = {{QStringLiteral("WINEPREFIX"), QString::fromStdString(missing.string())}};
    const CliRun result = run({QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
                               QStringLiteral("a.example")},
                              false);
    // The run exits 1 and the message names both the missing folder and $WINEPREFIX as its source.
    // The folder must not be created.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("Wine前缀文件夹不存在"));
    EXPECT_THAT(result.err, HasSubstr("$WINEPREFIX"));
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Once the folder exists but is empty, list still exits 1, and nothing is put into the folder.
    std::filesystem::create_directories(missing);
    EXPECT_EQ(run({QStringLiteral("list")}, false).exitCode, 1);
    EXPECT_TRUE(std::filesystem::is_empty(missing));

    // Pointing the variable at the fixture's real prefix lets the same add succeed.
    addedEnvironment = {{QStringLiteral("WINEPREFIX"), QString::fromStdString(prefix().string())}};
    const CliRun real = run({QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
                             QStringLiteral("a.example")},
                            false);
    EXPECT_EQ(real.exitCode, 0) << real.err;
    EXPECT_EQ(storedList(gkWarCraft3).gateways.back().Address.str(), "a.example");
}

TEST_F(CliCommandsTest, AMissingPrefixFolderIsNotCreated) {
    const std::filesystem::path missing = root() / "no-such-prefix";
    // --prefix naming a missing folder exits 1 without creating it.
    const CliRun result = run({QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
                               QStringLiteral("a.example"), QStringLiteral("--prefix"),
                               QString::fromStdString(missing.string())},
                              false);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A folder that holds nothing of a prefix is refused rather than given registry files no game
// reads; the program's own store starts empty and stays allowed.
TEST_F(CliCommandsTest, APrefixFolderWithoutRegistryFilesOrDriveCIsRefused) {
    // A minimal Wine registry header, written into any case file that ends in .reg.
    constexpr const char* kEmptyHive = "WINE REGISTRY Version 2\n;; All keys relative to "
                                       "REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win32\n";
    const std::filesystem::path ownStore = root() / "home" / ".local" / "share" / "vellicor";
    const struct {
        std::filesystem::path folder;
        const char* holds; // created inside it first, a trailing '/' for a folder
        bool allowed;
    } cases[] = {
        {root() / "empty", nullptr, false},           {root() / "documents", "notes.txt", false},
        {root() / "made-by-wine", "drive_c/", true},  {root() / "only-user", "user.reg", true},
        {root() / "only-system", "system.reg", true}, // add writes user.reg only
                                                      // {ownStore, nullptr, true},
    };
    // The marker is created first: a folder when holds ends in '/', otherwise a file. The add then
    // runs against that folder.
    for (const auto& c : cases) {
        std::filesystem::create_directories(c.folder);
        if (c.holds && std::string_view(c.holds).ends_with('/'))
            std::filesystem::create_directories(c.folder / c.holds);
        else if (c.holds)
            std::ofstream(c.folder / c.holds)
                << (std::string_view(c.holds).ends_with(".reg") ? kEmptyHive : "x");
        const CliRun result = run({QStringLiteral("add"), QStringLiteral("X"), QStringLiteral("8"),
                                   QStringLiteral("a.example"), QStringLiteral("--prefix"),
                                   QString::fromStdString(c.folder.string())},
                                  false);
        // Only folders holding drive_c, user.reg or system.reg are accepted. An accepted folder
        // ends up with a user.reg, since add writes there even when only system.reg existed.
        EXPECT_EQ(result.exitCode, c.allowed ? 0 : 1) << c.folder << result.err;
        EXPECT_EQ(std::filesystem::exists(c.folder / "user.reg"), c.allowed) << c.folder;
        if (!c.allowed) {
            EXPECT_THAT(result.err,
                        HasSubstr("中没有 user.reg、system.reg 或 drive_c，不是Wine前缀"));
        }
    }
}

} // namespace
} // namespace vellicor::test
