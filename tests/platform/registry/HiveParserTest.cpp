#include "platform/registry/HiveParser.h"
#include "platform/registry/HiveFormat.h"
#include "platform/registry/RegistryName.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using test::testData;

const char* const kWineFiles[] = {"user.reg", "system.reg"};

// The UTF-16LE data of a text literal with its terminating NUL.
template <std::size_t N> std::string sz(const char16_t (&text)[N]) {
    return dataFromUtf16(std::u16string_view(text, N));
}

TEST(HiveParserTest, WineFilesRoundTripByteForByte) {
    for (const char* name : kWineFiles) {
        const std::string text = testData(name);
        const RegistryHive hive = parseHive(text);
        EXPECT_EQ(hive.defect(), "") << name;
        EXPECT_GT(hive.keyCount(), 40u) << name;
        EXPECT_EQ(hive.serialize(), text) << name;
    }
}

// Written anew, every block of a Wine-made file comes out as Wine wrote it: escapes,
// value forms, line wrapping of long hex data and the order of the lines.
TEST(HiveParserTest, RewrittenBlocksMatchWhatWineWrote) {
    for (const char* name : kWineFiles) {
        const RegistryHive hive = parseHive(testData(name));
        for (std::size_t i = 0; i < hive.keyCount(); ++i)
            ASSERT_EQ(formatKeyBlock(hive.keyAt(i)), hive.keyAt(i).text) << name;
    }
}

TEST(HiveParserTest, WineFilesAreInTheOrderWeInsertKeys) {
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
    EXPECT_EQ(key->findValue(u"Battle.net Gateway"), nullptr);
    EXPECT_TRUE(hive.keyExists(u"software"));
    EXPECT_TRUE(hive.keyExists(u"CONTROL PANEL\\Desktop"));
    EXPECT_FALSE(hive.keyExists(u"Software\\Vellicor"));
}

// Key names written with escapes or stray backslashes are found as the plain ones are.
TEST(HiveParserTest, EveryWayOfWritingAKeyNameFindsTheSameKey) {
    const std::string header = "WINE REGISTRY Version 2\n\n";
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
    EXPECT_NE(twice.defect(), "") << "one key given twice, once with an escape";
}

TEST(HiveParserTest, LaterDataOfANameGivenTwiceCounts) {
    const RegistryHive hive =
        parseHive("WINE REGISTRY Version 2\n\n[A] 1\n\"Mixed\"=dword:00000001\n"
                  "\"MIXED\"=\"text\"\n");
    ASSERT_EQ(hive.defect(), "");
    const HiveKey* key = hive.findKey(u"a");
    ASSERT_EQ(key->values.size(), 1u);
    EXPECT_EQ(key->values[0].name, u"Mixed");
    EXPECT_EQ(key->values[0].type, RegSz);
}

// Files that are cut off, foreign or damaged. Wine would skip or refuse parts of them, so
// writing them back could lose data: each is reported.
TEST(HiveParserTest, ReportsWhatItCannotRead) {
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
    hive.obtainKey(u"software\\VELLICOR FIXTURE", time)
        .setValue(RegistryValue{u"number", RegDword, std::string("\1\0\0\0", 4)}, time);
    hive.obtainKey(u"Software\\Vellicor", time)
        .setValue(RegistryValue{u"Width", RegDword, std::string("\x20\3\0\0", 4)}, time);

    const std::string oldBlock = hive.findKey(u"Software\\Vellicor Fixture")->text;
    std::string newBlock = formatKeyBlock(*hive.findKey(u"Software\\Vellicor Fixture"));
    EXPECT_NE(newBlock.find("[Software\\\\Vellicor Fixture] 1700000000\n#time=1da0000deadbeef\n"),
              std::string::npos);
    EXPECT_NE(newBlock.find("\n\"Number\"=dword:00000001\n"), std::string::npos)
        << "the value keeps the spelling of its name";

    const std::string added = "\n[Software\\\\Vellicor] 1700000000\n#time=1da0000deadbeef\n"
                              "\"Width\"=dword:00000320\n";
    std::string expected = text;
    expected.replace(expected.find(oldBlock), oldBlock.size(), newBlock);
    // Wine sorts "Vellicor" before "Vellicor Fixture", right after the keys that sort lower.
    const auto before = expected.find("\n[Software\\\\Vellicor Fixture]");
    expected.insert(before, added);
    EXPECT_EQ(hive.serialize(), expected);
}

// A written hive keeps its text and index for the next change: new keys anywhere, changed keys,
// and the implicit keys above new ones, through several rounds.
TEST(HiveParserTest, WrittenTextServesTheNextChanges) {
    RegistryHive hive = parseHive(testData("user.reg"));
    const KeyTime time{1700000000, 0x1da0000deadbeefULL};
    const std::u16string added[] = {u"AAA First\\Deep\\Key", u"Software\\Vellicor", u"zzz Last"};
    for (int round = 0; round < 3; ++round) {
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
    EXPECT_TRUE(hive.keyExists(u"aaa first"));
    EXPECT_TRUE(hive.keyExists(u"AAA First\\DEEP"));
    EXPECT_FALSE(hive.keyExists(u"AAA First\\Dee"));
    EXPECT_FALSE(hive.keyExists(u"AAA"));
    EXPECT_TRUE(hive.serialize().starts_with(hive.header() + "\n[AAA First\\\\Deep\\\\Key] "));
    EXPECT_TRUE(hive.serialize().ends_with("\n[zzz Last] 1700000000\n#time=1da0000deadbeef\n"
                                           "\"Round\"=\"x\"\n"));
}

} // namespace
} // namespace vellicor
