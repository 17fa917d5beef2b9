/*
 * Tests the Wine registry file code. `parseHive` reads a "WINE REGISTRY Version 2" text into a
 * `RegistryHive` of `HiveKey` blocks that keep their original text, and `defect` is empty unless
 * something could not be read. Lookups through `findKey`, `keyExists` and `findValue` ignore case
 * and the escaped spelling of names. After `obtainKey` and `setValue` change a key,
 * `formatKeyBlock` writes that block in Wine's form, and `serialize` places new keys at the spot
 * Wine's order gives them, with every other byte kept. Many tests repeat over reversed, shuffled
 * and merged key orders.
 */
#include "platform/registry/HiveParser.h"
#include "platform/registry/HiveFormat.h"
#include "platform/registry/RegistryName.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vellicor {
namespace {

using test::testData;

const char* const kWineFiles[] = {"user.reg", "system.reg"};

// The UTF-16LE data of a text literal with its terminating NUL.
template <std::size_t N> std::string sz(const char16_t (&text)[N]) {
    // `N` counts the terminator, so for example `sz(u"ab")` gives the six bytes `61 00 62 00 00
    // 00`.
    return dataFromUtf16(std::u16string_view(text, N));
}

TEST(HiveParserTest, WineFilesRoundTripByteForByte) {
    for (const char* name : kWineFiles) {
        const std::string text = testData(name);
        const RegistryHive hive = parseHive(text);
        EXPECT_EQ(hive.defect(), "") << name;
        // The key count shows the files were really split into blocks, so the byte-for-byte round
        // trip below is not met by reading almost nothing.
        EXPECT_GT(hive.keyCount(), 40u) << name;
        EXPECT_EQ(hive.serialize(), text) << name;
    }
}

// Written anew, every block of a Wine-made file comes out as Wine wrote it: escapes,
// value forms, line wrapping of long hex data and the order of the lines.
TEST(HiveParserTest, RewrittenBlocksMatchWhatWineWrote) {
    // Unchanged keys are written back through the formatter, and each must equal its stored text.
    // `ASSERT` stops at the first block that differs.
    for (const char* name : kWineFiles) {
        const RegistryHive hive = parseHive(testData(name));
        for (std::size_t i = 0; i < hive.keyCount(); ++i)
            ASSERT_EQ(formatKeyBlock(hive.keyAt(i)), hive.keyAt(i).text) << name;
    }
}

TEST(HiveParserTest, WineFilesAreInTheOrderWeInsertKeys) {
    // `compareKeyPaths` must rank each fixture key strictly below the next, so keys placed by that
    // order land where Wine would put them.
    for (const char* name : kWineFiles) {
        const RegistryHive hive = parseHive(testData(name));
        for (std::size_t i = 1; i < hive.keyCount(); ++i)
            ASSERT_LT(compareKeyPaths(hive.keyAt(i - 1).path, hive.keyAt(i).path), 0)
                << name << " key " << i;
    }
}

// Values that `wine reg add` stored in the fixture, with the data Windows would hold.
TEST(HiveParserTest, ReadsEveryValueForm) {
    const RegistryHive hive = parseHive(testData("user.reg"));
    const HiveKey* key = hive.findKey(u"Software\\Vellicor Fixture");
    ASSERT_NE(key, nullptr);
    std::string ramp;
    // Bytes 0 to 199, long enough that Wine wraps the hex data over several lines.
    for (int i = 0; i < 200; ++i)
        ramp += static_cast<char>(i);
    const struct {
        std::u16string name;
        std::uint32_t type;
        std::string data;
    } cases[] = {
        {u"", RegSz, sz(u"default")},
        {u"路径", RegSz, sz(u"C:\\游戏\\war3.exe")},
        {u"HexFollow", RegSz, sz(u"名a好1中")},
        {u"Quote\"Back\\slash", RegSz, sz(u"say \"hi\" \\ there")},
        {u"Empty", RegSz, sz(u"")},
        {u"Expand", RegExpandSz, sz(u"%SystemRoot%\\x")},
        {u"Multi", RegMultiSz, sz(u"one\0two\0三\0")},
        {u"Number", RegDword, "\x78\x56\x34\x12"},
        {u"NoneType", RegNone, std::string(2, '\0')},
        {u"QWord", 11, "\x88\x77\x66\x55\x44\x33\x22\x11"},
        {u"A rather long binary value name", RegBinary, ramp},
        {u"Battle.net Gateways", RegBinary,
         std::string("1001\0"
                     "00\0"
                     "127.0.0.1\0"
                     "8\0"
                     "A\0lpha\0\0",
                     28)},
    };
    // Data is the raw bytes Windows holds. For example, the DWORD 0x12345678 is stored low byte
    // first as `78 56 34 12`. The multi-string ends in two NULs: its own and the one `sz` adds.
    // The 28-byte gateway text gets an explicit length so its embedded NULs stay.
    for (const auto& c : cases) {
        const RegistryValue* value = key->findValue(c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->type, c.type);
        EXPECT_EQ(value->data, c.data);
    }
}

TEST(HiveParserTest, NamesCompareWithoutCase) {
    const RegistryHive hive = parseHive(testData("user.reg"));
    const HiveKey* key = hive.findKey(u"SOFTWARE\\vellicor FIXTURE");
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->findValue(u"battle.NET GATEWAYS"), nullptr);
    // A value name that is only a prefix of a real one does not match.
    EXPECT_EQ(key->findValue(u"Battle.net Gateway"), nullptr);
    EXPECT_TRUE(hive.keyExists(u"software"));
    EXPECT_TRUE(hive.keyExists(u"CONTROL PANEL\\Desktop"));
    // Implied parent keys exist without a block of their own, but a parent match goes by whole
    // path element. "Software\Vellicor" is not an ancestor of "Software\Vellicor Fixture".
    EXPECT_FALSE(hive.keyExists(u"Software\\Vellicor"));
}

// Key names written with escapes or stray backslashes are found as the plain ones are.
TEST(HiveParserTest, EveryWayOfWritingAKeyNameFindsTheSameKey) {
    const std::string header = "WINE REGISTRY Version 2\n\n";
    // The lines are an uppercase name with an `\x61` escape, extra doubled backslashes at both
    // ends, and a key line without its number. All of them must decode to one path.
    for (const char* line : {"[Software\\\\Game] 1", "[SOFTWARE\\\\G\\x61me] 1",
                             "[\\\\Software\\\\Game\\\\] 1", "[Software\\\\Game]"}) {
        const RegistryHive hive = parseHive(header + line + "\n\"V\"=dword:00000001\n");
        EXPECT_EQ(hive.defect(), "") << line;
        const HiveKey* key = hive.findKey(u"software\\GAME");
        ASSERT_NE(key, nullptr) << line;
        EXPECT_NE(key->findValue(u"V"), nullptr) << line;
        EXPECT_TRUE(hive.keyExists(u"Software")) << line;
        EXPECT_FALSE(hive.keyExists(u"Soft")) << line;
    }
    const RegistryHive twice =
        parseHive(header + "[Software\\\\Game] 1\n\n[Software\\\\G\\x61me] 2\n");
    // Duplicates are found on the decoded name, so a plain and an escaped spelling of one key
    // clash.
    EXPECT_NE(twice.defect(), "") << "one key given twice, once with an escape";
}

TEST(HiveParserTest, LaterDataOfANameGivenTwiceCounts) {
    const RegistryHive hive =
        parseHive("WINE REGISTRY Version 2\n\n[A] 1\n\"Mixed\"=dword:00000001\n"
                  "\"MIXED\"=\"text\"\n");
    ASSERT_EQ(hive.defect(), "");
    const HiveKey* key = hive.findKey(u"a");
    // The later line replaces the type and data. The name keeps the spelling of its first line,
    // and there is only one value.
    ASSERT_EQ(key->values.size(), 1u);
    EXPECT_EQ(key->values[0].name, u"Mixed");
    EXPECT_EQ(key->values[0].type, RegSz);
}

// Files that are cut off, foreign or damaged. Wine would skip or refuse parts of them, so
// writing them back could lose data: each is reported.
TEST(HiveParserTest, ReportsWhatItCannotRead) {
    // The header's second line is a comment, as in Wine's own files.
    const std::string header = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\n\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"other header", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n"},
        {"cut inside a text", header + "[A] 1\n\"Name\"=\"abc"},
        {"cut inside a number", header + "[A] 1\n\"Name\"=dword:0000"},
        {"hex continues past the end", header + "[A] 1\n\"Bin\"=hex:01,02,\\\n"},
        {"unknown line", header + "[A] 1\nName=1\n"},
        {"unknown data type", header + "[A] 1\n\"Name\"=qword:1\n"},
        {"text not closed", header + "[A] 1\n\"Name\"=\"abc\n[B] 1\n"},
        {"bad hex", header + "[A] 1\n\"Bin\"=hex:0g\n"},
        {"key name not closed", header + "[A 1\n"},
        {"empty name inside a key path", header + "[A\\\\\\\\B] 1\n"},
        {"value before any key", header + "\"Name\"=\"abc\"\n"},
        {"unknown architecture", "WINE REGISTRY Version 2\n#arch=arm\n"},
        {"key given twice", header + "[A] 1\n\n[a] 2\n"},
        {"bad time", header + "[A] 1\n#time=xyz\n"},
        {"windows line ends", "WINE REGISTRY Version 2\r\n\r\n[A] 1\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_NE(parseHive(c.text).defect(), "") << c.what;
}

TEST(HiveParserTest, ReadsWhatItCanAroundADamagedLine) {
    const RegistryHive hive =
        parseHive("WINE REGISTRY Version 2\n\n[A] 1\n\"Good\"=dword:00000002\ngarbage\n\n[B] "
                  "1\n\"X\"=\"y\"\n");
    EXPECT_NE(hive.defect().find("第 5 行"), std::string::npos) << hive.defect();
    ASSERT_NE(hive.findKey(u"A"), nullptr);
    EXPECT_NE(hive.findKey(u"A")->findValue(u"Good"), nullptr);
    EXPECT_NE(hive.findKey(u"B"), nullptr);
}

TEST(HiveParserTest, ChangedKeyIsTheOnlyTextThatChanges) {
    const std::string text = testData("user.reg");
    RegistryHive hive = parseHive(text);
    const KeyTime time{1700000000, 0x1da0000deadbeefULL};
    // Both the key path and the value name are given in another case. They must reach the existing
    // key and value and keep the spelling already in the file.
    hive.obtainKey(u"software\\VELLICOR FIXTURE", time)
        .setValue(RegistryValue{u"number", RegDword, std::string("\1\0\0\0", 4)}, time);
    hive.obtainKey(u"Software\\Vellicor", time)
        .setValue(RegistryValue{u"Width", RegDword, std::string("\x20\3\0\0", 4)}, time);

    const std::string oldBlock = hive.findKey(u"Software\\Vellicor Fixture")->text;
    std::string newBlock = formatKeyBlock(*hive.findKey(u"Software\\Vellicor Fixture"));
    // A changed block gets the first field of the time on its key line and the second on a `#time`
    // line in hex.
    EXPECT_NE(newBlock.find("[Software\\\\Vellicor Fixture] 1700000000\n#time=1da0000deadbeef\n"),
              std::string::npos);
    EXPECT_NE(newBlock.find("\n\"Number\"=dword:00000001\n"), std::string::npos)
        << "the value keeps the spelling of its name";

    const std::string added = "\n[Software\\\\Vellicor] 1700000000\n#time=1da0000deadbeef\n"
                              "\"Width\"=dword:00000320\n";
    std::string expected = text;
    // Apart from the one rewritten block and the one inserted block, the expected text is the
    // fixture unchanged.
    expected.replace(expected.find(oldBlock), oldBlock.size(), newBlock);
    // Wine sorts "Vellicor" before "Vellicor Fixture", right after the keys that sort lower.
    const auto before = expected.find("\n[Software\\\\Vellicor Fixture]");
    expected.insert(before, added);
    EXPECT_EQ(hive.serialize(), expected);
}

// A written hive keeps its text and index for the next change: new keys anywhere, changed keys,
// and the implicit keys above new ones, through several rounds.
TEST(HiveParserTest, WrittenTextServesTheNextChanges) {
    // Each round adds a key in a different place: one sorting before every other key, one in the
    // middle, and one after all. It also changes the same existing value. The check is that
    // `flatten` equals `serialize` and that reparsing the text gives the same blocks.
    RegistryHive hive = parseHive(testData("user.reg"));
    const KeyTime time{1700000000, 0x1da0000deadbeefULL};
    const std::u16string added[] = {u"AAA First\\Deep\\Key", u"Software\\Vellicor", u"zzz Last"};
    for (int round = 0; round < 3; ++round) {
        // The data is the round number as a little-endian DWORD, for example `02 00 00 00` in
        // round 2.
        const std::string number(1, static_cast<char>('0' + round));
        hive.obtainKey(added[round], time).setValue(RegistryValue{u"Round", RegSz, sz(u"x")}, time);
        hive.obtainKey(u"Software\\Vellicor Fixture", time)
            .setValue(RegistryValue{u"Number", RegDword, number + std::string(3, '\0')}, time);
        const std::string expected = hive.serialize();
        EXPECT_EQ(hive.flatten(), expected) << round;

        const RegistryHive reread = parseHive(expected);
        ASSERT_EQ(reread.defect(), "");
        ASSERT_EQ(hive.keyCount(), reread.keyCount());
        for (std::size_t i = 0; i < hive.keyCount(); ++i)
            ASSERT_EQ(hive.keyAt(i).text, reread.keyAt(i).text) << round << " key " << i;
        EXPECT_EQ(hive.findKey(u"software\\vellicor fixture")->findValue(u"Number")->data,
                  number + std::string(3, '\0'));
        for (int i = 0; i <= round; ++i)
            EXPECT_NE(hive.findKey(added[i]), nullptr) << round << " " << i;
    }
    // The new deep key implies `AAA First` and `AAA First\Deep`, but not "AAA" or a partial
    // element.
    EXPECT_TRUE(hive.keyExists(u"aaa first"));
    EXPECT_TRUE(hive.keyExists(u"AAA First\\DEEP"));
    EXPECT_FALSE(hive.keyExists(u"AAA First\\Dee"));
    EXPECT_FALSE(hive.keyExists(u"AAA"));
    EXPECT_TRUE(hive.serialize().starts_with(hive.header() + "\n[AAA First\\\\Deep\\\\Key] "));
    EXPECT_TRUE(hive.serialize().ends_with("\n[zzz Last] 1700000000\n#time=1da0000deadbeef\n"
                                           "\"Round\"=\"x\"\n"));
}

// A file of these key lines in this order, each key with one value. Key k is on line 3 + 3k.
std::string hiveOf(const std::vector<std::string>& keyLines) {
    std::string text = "WINE REGISTRY Version 2\n";
    for (const std::string& line : keyLines)
        text += "\n" + line + "\n\"V\"=dword:00000001\n";
    return text;
}

std::string lineOfKey(std::size_t k) {
    // The text the defect is expected to contain for key k. With k = 2 it is "第 9 行".
    return "第 " + std::to_string(3 + 3 * k) + " 行";
}

// Keys written in every way a file may hold them, in Wine's order and in others, are found
// under any spelling, and a new key goes right before the key that follows it.
TEST(HiveParserTest, KeysAreFoundInAnyOrderAndSpelling) {
    struct Key {
        std::string line;
        std::u16string lookup;
    };
    std::vector<Key> keys = {
        {"[Software\\\\Game] 1", u"SOFTWARE\\game"},
        {"[Software\\\\G\\x61me2] 1", u"software\\GAME2"},
        {"[Software\\\\Game\\\\Deep] 1", u"software\\game\\DEEP"},
        {"[Software\\\\\\x4e2d\\x6587] 1", u"software\\中文"},
        {"[Software\\\\日本] 1", u"SOFTWARE\\日本"},
        {"  [Software\\\\Indented] 1", u"software\\INDENTED"},
        {"[Software-Tools] 1", u"software-tools"},
        {"[System\\\\A_B] 1", u"system\\a_b"},
        {"[System\\\\AC] 1", u"SYSTEM\\ac"},
        {"[System\\\\Control Panel\\\\Desktop\\\\Colors] 1",
         u"system\\control panel\\desktop\\COLORS"},
        {"[System\\\\Control Panel\\\\Desktop\\\\WindowMetrics] 1",
         u"System\\Control Panel\\Desktop\\windowmetrics"},
    };
    // Sorting once by `compareKeyPaths` fixes round 0 as Wine's order. Round 1 reverses it, and
    // the other rounds shuffle with a fixed seed so any failure can be replayed.
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return compareKeyPaths(a.lookup, b.lookup) < 0; });
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        if (round == 1)
            std::reverse(keys.begin(), keys.end());
        else if (round > 1)
            std::shuffle(keys.begin(), keys.end(), random);
        std::vector<std::string> lines;
        for (const Key& key : keys)
            lines.push_back(key.line);
        const std::string text = hiveOf(lines);
        RegistryHive hive = parseHive(text);
        ASSERT_EQ(hive.defect(), "") << text;
        EXPECT_EQ(hive.serialize(), text);
        EXPECT_TRUE(hive.keyExists(u"software")) << text;
        EXPECT_TRUE(hive.keyExists(u"SYSTEM\\control panel")) << text;
        // This key is only implied by the deeper ones, so it exists but has no block.
        EXPECT_EQ(hive.findKey(u"System\\Control Panel"), nullptr) << text;
        for (const char16_t* missing : {u"Soft", u"Software\\Gam", u"Software\\Game\\Deep\\X",
                                        u"System\\A", u"System\\Control"})
            EXPECT_FALSE(hive.keyExists(missing)) << text;

        const KeyTime time{1700000000, 0x1da0000deadbeefULL};
        // The new key sorts after `Software\Game\Deep` and before "Game2". It must go directly
        // before the escaped "Game2" block wherever the shuffle put that block, not at the end of
        // the file.
        hive.obtainKey(u"Software\\Game\\Deeper", time);
        EXPECT_NE(hive.serialize().find("\n[Software\\\\Game\\\\Deeper] 1700000000\n"
                                        "#time=1da0000deadbeef\n\n[Software\\\\G\\x61me2] 1\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(hive.findKey(u"software\\game\\deeper"), nullptr) << text;
        for (const Key& key : keys) {
            const HiveKey* found = hive.findKey(key.lookup);
            ASSERT_NE(found, nullptr) << key.line << " in\n" << text;
            // The block found must be the one written with that spelling, not another block or one
            // newly created.
            EXPECT_TRUE(found->text.starts_with(key.line)) << key.line << " in\n" << text;
        }
    }
}

// Each case puts the clash at another spot: right after the first, indented, past other keys, or
// as an escaped and a literal spelling of one name. The later line is the one reported.
TEST(HiveParserTest, AKeyGivenTwiceIsFoundWhereverItIs) {
    const struct {
        std::vector<std::string> lines;
        std::size_t second; // the key reported
    } cases[] = {
        {{"[A] 1", "[a] 2"}, 1},
        {{"[A] 1", "  [a] 2"}, 1},
        {{"[B] 1", "[A] 1", "[b] 1"}, 2},
        {{"[A] 1", "[C] 1", "[B] 1", "[c] 1"}, 3},
        {{"[Software\\\\Game] 1", "[Zeta] 1", "[SOFTWARE\\\\G\\x61me] 1"}, 2},
        {{"[\\x4e2d] 1", "[A] 1", "[中] 1"}, 2},
    };
    for (const auto& c : cases) {
        const RegistryHive hive = parseHive(hiveOf(c.lines));
        EXPECT_NE(hive.defect().find(lineOfKey(c.second)), std::string::npos)
            << hiveOf(c.lines) << hive.defect();
    }
}

// Key n as a [key] line, spelled as given, and its path.
std::string keyLine(int n, const char* spelling = "[Key\\\\K%03d] 1") {
    // With the default spelling and n = 7, this gives the file text "[Key\\K007] 1", with the
    // backslash doubled as in a reg file.
    char line[32];
    std::snprintf(line, sizeof line, spelling, n);
    return line;
}

std::u16string keyPath(int n) {
    // The unescaped path of the same key in lowercase. The name is ASCII only, so widening char by
    // char is exact.
    const std::string line = keyLine(n, "key\\k%03d");
    return std::u16string(line.begin(), line.end());
}

// Keys out of order come in runs that are each in order. Their keys are found, and a key given
// twice in two runs is reported wherever it falls.
TEST(HiveParserTest, RunsOfKeysInOrderAreMerged) {
    // Keys 0 to 199: in two runs of stretches of 50, in five runs of every fifth key, and
    // backwards, 200 runs of one key.
    std::vector<std::vector<std::vector<int>>> layouts(3);
    layouts[0].resize(2);
    layouts[1].resize(5);
    layouts[2].resize(200);
    // `layouts[0]` runs 0–49 with 100–149, then 50–99 with 150–199. `layouts[1]` puts n in run n %
    // 5. `layouts[2]` puts n in run 199 - n, so the file counts down one key per run.
    for (int n = 0; n < 200; ++n) {
        layouts[0][n / 50 % 2].push_back(n);
        layouts[1][n % 5].push_back(n);
        layouts[2][199 - n].push_back(n);
    }
    // A number of 1000 or more marks a twin, and n % kTwin gives back the key it copies.
    constexpr int kTwin = 1000; // added to the number of a key's twin
    for (const auto& runs : layouts) {
        std::vector<std::string> lines;
        for (const auto& run : runs)
            for (const int n : run)
                lines.push_back(keyLine(n));
        const RegistryHive hive = parseHive(hiveOf(lines));
        ASSERT_EQ(hive.defect(), "") << runs.size() << " runs";
        for (int n = 0; n < 200; ++n) {
            const HiveKey* key = hive.findKey(keyPath(n));
            ASSERT_NE(key, nullptr) << n << " of " << runs.size() << " runs";
            EXPECT_TRUE(key->text.starts_with(keyLine(n))) << n << " of " << runs.size() << " runs";
        }

        // The twin, spelled otherwise, goes in the next run at its place there.
        for (const int twice : {0, 1, 49, 50, 51, 99, 100, 150, 198, 199}) {
            std::vector<std::vector<int>> withTwin = runs;
            const auto holder = std::find_if(runs.begin(), runs.end(), [&](const auto& run) {
                return std::find(run.begin(), run.end(), twice) != run.end();
            });
            // The twin goes in the run after the original's run, wrapping from the last run to the
            // first. `upper_bound` by the original's number keeps that run in key order.
            auto& next =
                withTwin[static_cast<std::size_t>(holder - runs.begin() + 1) % runs.size()];
            next.insert(std::upper_bound(next.begin(), next.end(), twice), kTwin + twice);
            std::vector<std::string> twinLines;
            std::size_t later = 0;
            for (const auto& run : withTwin) {
                for (const int n : run) {
                    // `later` is overwritten at each match, so it ends on whichever copy comes
                    // last in the file. For example, with 200 one-key runs and key 0, the twin
                    // wraps to the very start, so the original at the end is the copy reported.
                    if (n % kTwin == twice)
                        later = twinLines.size();
                    // The twin is spelled "KEY\k" in a different case, so only a case-insensitive
                    // match finds the clash.
                    twinLines.push_back(n < kTwin ? keyLine(n)
                                                  : keyLine(n - kTwin, "[KEY\\\\k%03d] 1"));
                }
            }
            const RegistryHive twin = parseHive(hiveOf(twinLines));
            EXPECT_NE(twin.defect().find(lineOfKey(later)), std::string::npos)
                << twice << " in " << runs.size() << " runs: " << twin.defect();
        }
    }
}

} // namespace
} // namespace vellicor
