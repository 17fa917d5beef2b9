/*
 * Checks readRegFile on registry export text. It finds the known gateway list values under their
 * keys and takes each as a list with a default row and a source line, takes BNETIP under the
 * gkDiablo2 game's key, and lists every other key, value or unreadable line as a numbered note in
 * ignored. Files come from buildRegExportFile for round trips, or from crlfLines and utf16File for
 * hand-made REGEDIT4 and UTF-16LE version-5 text. Notes are compared as exact strings or
 * substrings, so the reader's wording is part of what is tested, and a file with nothing usable
 * must throw RegFileError. fileDefaultRow, which maps an index string to a row, is tested on its
 * own at the end.
 */
#include "data/RegFileReader.h"

#include "GatewayFixtures.h"
#include "data/GameGatewayValues.h"
#include "data/IntegerText.h"
#include "data/RegExportFile.h"
#include "data/RegFileContentBuilder.h"
#include "data/RegFileError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vellicor {
namespace {

using testing::gateway;
using testing::numberedGateways;
using namespace std::string_literals;

const std::string kWar3Key = "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III]";
const std::string kConfigKey = "[HKEY_CURRENT_USER\\Software\\Battle.net\\Configuration]";
const std::string kDiabloKey = "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Diablo II]";

// "1001", index "01", one gateway (a.example, 8, A): the hex(7) pairs.
const std::string kOneGatewayHex =
    "31,30,30,31,00,30,31,00,61,2e,65,78,61,6d,70,6c,65,00,38,00,41,00,00";

// Every line, including the last, gets CRLF, so element N of the vector is line N + 1 in a note.
std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The text as UTF-16LE with a byte-order mark; the text must be ASCII.
std::string utf16File(const std::string& ascii) {
    // Appending a zero high byte is correct only for ASCII; a test that needs another character
    // patches the bytes afterwards, as Regedit5FileInUtf16 does.
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// Compares only the first count rows of the table; Note must come back empty for every row read.
void expectGateways(const RegFileGatewayList& list, const CurrentGatewayTable& table, int count) {
    ASSERT_EQ(list.gateways.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CurrentGateway& got = list.gateways[static_cast<std::size_t>(i)];
        const CurrentGateway& want = table[static_cast<std::size_t>(i)];
        EXPECT_EQ(got.Address.str(), want.Address.str()) << "row " << i;
        EXPECT_EQ(got.TimeZone.str(), want.TimeZone.str()) << "row " << i;
        EXPECT_EQ(got.Name.str(), want.Name.str()) << "row " << i;
        EXPECT_TRUE(got.Note.empty()) << "row " << i;
    }
}

TEST(RegFileReader, OurExportOfEachGameReadsBack) {
    CurrentGatewayTable table = numberedGateways(40);
    table[3] = gateway("\xB7\xFE\xCE\xF1.cn", "-9", "\xD6\xD0\xCE\xC4\xB7\xFE"); // GBK names
    table[4] = gateway("a\"b\\c.example", "12", "Quoted");
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        const std::string file = buildRegExportFile(game, ExportScope::All, table, 40, {}, 4);
        const RegFileContent content = readRegFile(file, "export.reg");
        // Only the exported game's list is set; the other two stay empty optionals.
        for (const GameKind other : {gkWarCraft3, gkDiablo2, gkStarCraft})
            EXPECT_EQ(content.gatewayLists[other].has_value(), other == game) << game << other;
        const RegFileGatewayList& list = *content.gatewayLists[game];
        expectGateways(list, table, 40);
        EXPECT_EQ(list.defaultRow, 4);
        EXPECT_EQ(list.line, 4);
        EXPECT_EQ(content.diablo2BnetIp.has_value(), game == gkDiablo2);
        if (game == gkDiablo2) {
            EXPECT_EQ(*content.diablo2BnetIp, "a\"b\\c.example");
        }
        // Our Diablo II export also sets the game's command line, which the import leaves.
        ASSERT_EQ(content.ignored.size(), game == gkDiablo2 ? 1u : 0u);
        if (game == gkDiablo2) {
            EXPECT_TRUE(content.ignored[0].ends_with("行：值 \"CmdLine\"")) << content.ignored[0];
        }
    }
}

TEST(RegFileReader, SelectedScopeExportNamesItsFirstGatewayTheDefault) {
    const CurrentGatewayTable table = numberedGateways(6);
    const std::vector<int> rows{2, 5};
    const std::string file =
        buildRegExportFile(gkStarCraft, ExportScope::Selected, table, 6, rows, 0);
    const RegFileGatewayList list = *readRegFile(file, "x.reg").gatewayLists[gkStarCraft];
    ASSERT_EQ(list.gateways.size(), 2u);
    EXPECT_EQ(list.gateways[0].Address.str(), table[2].Address.str());
    EXPECT_EQ(list.gateways[1].Address.str(), table[5].Address.str());
    EXPECT_EQ(list.defaultRow, 0);
}

// hex(7), plain hex and hex(3) carry the same bytes. Continuation lines, blanks, a comment, a
// lower-case value name, one-digit pairs, and strtoul's sign and 0x forms are all accepted; -0
// parses to 0, while -1 in a later test wraps past a byte and is refused. A string value or empty
// hex sets an empty list, not no list.
TEST(RegFileReader, ValueFormsOfAGatewayList) {
    const struct {
        const char* what;
        std::string valueLine;
        int gateways;
    } cases[] = {
        {"hex(7) on one line", "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex, 1},
        {"hex, as our registry code stores it", "\"Battle.net Gateways\"=hex:" + kOneGatewayHex, 1},
        {"hex(3) is hex", "\"Battle.net Gateways\"=hex(3):" + kOneGatewayHex, 1},
        {"continued lines, indented, hex digits in either case",
         "\"Battle.net Gateways\"=hex(7):31,30,30,31,00,30,31,00,\\\r\n"
         "  61,2E,65,78,61,6D,70,6C,65,00,\\\r\n"
         "\t38,00,41,00,00",
         1},
        {"blanks around the parts and a comment",
         "\"battle.net gateways\" = hex(7): 31, "
         "30,30,31,00,30,31,00,61,2e,65,78,61,6d,70,6c,65,00,38,"
         "00,41,00,00 ; the list",
         1},
        {"one-digit bytes",
         "\"Battle.net "
         "Gateways\"=hex(7):31,30,30,31,0,30,31,0,61,2e,65,78,61,6d,70,6c,65,0,38,0,41,0,0",
         1},
        {"bytes as the C library's strtoul reads them, signs and 0x too",
         "\"Battle.net Gateways\"=hex(7):+31,0x30,30,31,-0," + kOneGatewayHex.substr(15), 1},
        {"a string value holds no gateway", "\"Battle.net Gateways\"=\"1001\"", 0},
        {"empty hex data", "\"Battle.net Gateways\"=hex(7):", 0},
    };
    for (const auto& c : cases) {
        const std::string file = crlfLines({"REGEDIT4", "", kWar3Key, c.valueLine, ""});
        const RegFileContent content = readRegFile(file, "f.reg");
        ASSERT_TRUE(content.gatewayLists[gkWarCraft3].has_value()) << c.what;
        const RegFileGatewayList& list = *content.gatewayLists[gkWarCraft3];
        ASSERT_EQ(list.gateways.size(), static_cast<std::size_t>(c.gateways)) << c.what;
        if (c.gateways == 1) {
            EXPECT_EQ(list.gateways[0].Address.str(), "a.example") << c.what;
            EXPECT_EQ(list.gateways[0].TimeZone.str(), "8") << c.what;
            EXPECT_EQ(list.gateways[0].Name.str(), "A") << c.what;
            EXPECT_EQ(list.defaultRow, std::nullopt) << c.what; // WarCraft III "01": row 1
        }
    }
}

// Two rows: the index counts from 0 for gkWarCraft3 and from 1 for the other two, so gkWarCraft3
// "02", gkStarCraft "00", gkDiablo2 "256" and "-1" name no row, while a leading blank in " 1" is
// accepted.
TEST(RegFileReader, DefaultRowByGame) {
    const struct {
        GameKind game;
        std::string index;
        std::optional<int> row;
    } cases[] = {
        {gkWarCraft3, "00", 0},
        {gkWarCraft3, "01", 1},
        {gkWarCraft3, "02", std::nullopt},
        {gkStarCraft, "01", 0},
        {gkStarCraft, "00", std::nullopt},
        {gkDiablo2, "02", 1},
        {gkDiablo2, "256", std::nullopt},
        {gkWarCraft3, "-1", std::nullopt},
        {gkWarCraft3, " 1", 1},
    };
    for (const auto& c : cases) {
        const std::string value =
            testing::nulEnded({"1001", c.index, "a", "1", "A", "b", "2", "B", ""});
        const GameGatewayValues& where = GameGatewayValues::of(c.game);
        std::string hexText;
        // Lower-case comma-separated pairs; pop_back drops the trailing comma.
        for (unsigned char b : value) {
            char pair[4];
            std::snprintf(pair, sizeof pair, "%02x,", b);
            hexText += pair;
        }
        hexText.pop_back();
        // The key and value name come from GameGatewayValues::of, so each game's value sits
        // exactly where the reader looks for it.
        const std::string file = crlfLines({"REGEDIT4", "[HKEY_CURRENT_USER\\" + where.key + "]",
                                            "\"" + where.readName + "\"=hex(7):" + hexText});
        const RegFileContent content = readRegFile(file, "f.reg");
        ASSERT_TRUE(content.gatewayLists[c.game]) << c.index;
        EXPECT_EQ(content.gatewayLists[c.game]->defaultRow, c.row) << c.game << " " << c.index;
    }
}

// Each line is something the reader must not take: another root hive, a subkey, a value deletion,
// other value names, the default value, a key deletion and the value after it, and BNETIP under a
// key other than gkDiablo2's. The lower-case bnetip shows that value names match in any case,
// while known keys and comments produce no note.
TEST(RegFileReader, OnlyTheGatewayListsAndBnetIpAreTaken) {
    const std::string file = crlfLines({
        "REGEDIT4",
        "; a comment",
        "[HKEY_LOCAL_MACHINE\\Software\\Blizzard Entertainment\\Warcraft III]",
        "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex,
        "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III\\Sub]",
        "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex,
        "[HKEY_CURRENT_USER\\Software\\Battle.net\\Configuration]",
        "\"Diablo II Battle.net Gateways\"=-",
        "\"Other\"=dword:00000001",
        "@=\"default\"",
        "[-HKEY_CURRENT_USER\\Software\\Battle.net]",
        "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex,
        kDiabloKey,
        "\"CmdLine\"=\"-skiptobnet\"",
        "\"bnetip\"=\"d2.example\"",
        "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III]",
        "\"BNETIP\"=\"not.diablo\"",
    });
    const RegFileContent content = readRegFile(file, "f.reg");
    EXPECT_FALSE(content.gatewayLists[gkWarCraft3]);
    EXPECT_FALSE(content.gatewayLists[gkDiablo2]);
    // The value after a key deletion belongs to no key we know.
    EXPECT_FALSE(content.gatewayLists[gkStarCraft]);
    EXPECT_EQ(content.diablo2BnetIp, "d2.example");
    // Every key and value the import leaves is listed with its line.
    const std::vector<std::string> ignored{
        "第 3 行：注册表项 [HKEY_LOCAL_MACHINE\\Software\\Blizzard Entertainment\\Warcraft III]",
        "第 4 行：值 \"Battle.net Gateways\"",
        "第 5 行：注册表项 [HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft "
        "III\\Sub]",
        "第 6 行：值 \"Battle.net Gateways\"",
        "第 8 行：删除值 \"Diablo II Battle.net Gateways\" 的指令被忽略",
        "第 9 行：值 \"Other\"",
        "第 10 行：默认值 @",
        "第 11 行：删除注册表项 [HKEY_CURRENT_USER\\Software\\Battle.net] 的指令被忽略",
        "第 12 行：值 \"Battle.net Gateways\" 不属于任何可用的注册表项",
        "第 14 行：值 \"CmdLine\"",
        "第 17 行：值 \"BNETIP\"",
    };
    EXPECT_EQ(content.ignored, ignored);
}

// A one-byte value and then a full one under the same key: the later one wins, and .line is 5, the
// line of the value that was taken.
TEST(RegFileReader, LaterValueReplacesAnEarlierOne) {
    const std::string file =
        crlfLines({"REGEDIT4", kConfigKey, "\"Battle.net Gateways\"=hex(7):00", kConfigKey,
                   "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex});
    const RegFileContent content = readRegFile(file, "f.reg");
    ASSERT_TRUE(content.gatewayLists[gkStarCraft]);
    EXPECT_EQ(content.gatewayLists[gkStarCraft]->gateways.size(), 1u);
    EXPECT_EQ(content.gatewayLists[gkStarCraft]->line, 5);
}

TEST(RegFileReader, LineEndsMayBeLf) {
    // LF-only line ends, including after the backslash that splits the hex after its eighth pair.
    const std::string file = "REGEDIT4\n\n" + kWar3Key +
                             "\n\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex.substr(0, 24) +
                             "\\\n" + kOneGatewayHex.substr(24);
    const RegFileContent content = readRegFile(file, "f.reg");
    ASSERT_TRUE(content.gatewayLists[gkWarCraft3]);
    EXPECT_EQ(content.gatewayLists[gkWarCraft3]->gateways.size(), 1u);
}

TEST(RegFileReader, Regedit5FileInUtf16) {
    // "1001", "01", "北京.cn", "8", "中文" as UTF-16LE multi-string.
    const std::u16string value = u"1001\0"s
                                 u"01\0"s
                                 u"\u5317\u4eac.cn\0"s
                                 u"8\0"s
                                 u"\u4e2d\u6587\0"s
                                 u"\0"s;
    std::string hexText;
    // Code units are written low byte first, 12 units (24 pairs) per line with an indented
    // continuation; find_last_of then cuts the trailing comma and anything after it.
    for (std::size_t i = 0; i < value.size(); ++i) {
        char pair[8];
        std::snprintf(pair, sizeof pair, "%02x,%02x,", value[i] & 0xFF, value[i] >> 8);
        hexText += pair;
        if (i % 12 == 11)
            hexText += "\\\r\n  ";
    }
    hexText.resize(hexText.find_last_of(','));
    // A BNETIP in Chinese, as regedit writes a string: the UTF-16 characters themselves.
    std::string file = utf16File(crlfLines({"Windows Registry Editor Version 5.00", "", kConfigKey,
                                            "\"Diablo II Battle.net Gateways\"=hex(7):" + hexText,
                                            "", kDiabloKey, "\"BNETIP\"=\"@.cn\""}));
    // The ASCII placeholder @ is replaced by the UTF-16LE bytes of a character that utf16File
    // cannot write; the reader must convert version-5 text to GBK bytes, both in the list and in
    // BNETIP.
    const std::size_t at = file.find(std::string("@\0"s));
    file.replace(at, 2, "\x2d\x4e"s); // U+4E2D
    const RegFileContent content = readRegFile(file, "d2.reg");
    ASSERT_TRUE(content.gatewayLists[gkDiablo2]);
    const RegFileGatewayList& list = *content.gatewayLists[gkDiablo2];
    ASSERT_EQ(list.gateways.size(), 1u);
    EXPECT_EQ(list.gateways[0].Address.str(), "\xB1\xB1\xBE\xA9.cn");
    EXPECT_EQ(list.gateways[0].Name.str(), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(list.defaultRow, 0);
    EXPECT_EQ(content.diablo2BnetIp, "\xD6\xD0.cn");
}

// In a version-5 file, hex: data stays raw bytes and is not taken as UTF-16, so the ASCII-byte
// list reads as one gateway.
TEST(RegFileReader, Regedit5HexOfBinaryStaysBytes) {
    const std::string file =
        utf16File(crlfLines({"Windows Registry Editor Version 5.00", kWar3Key,
                             "\"Battle.net Gateways\"=hex:" + kOneGatewayHex}));
    const RegFileContent content = readRegFile(file, "f.reg");
    ASSERT_TRUE(content.gatewayLists[gkWarCraft3]);
    EXPECT_EQ(content.gatewayLists[gkWarCraft3]->gateways.size(), 1u);
}

TEST(RegFileReader, GbkCharacterWithABackslashByteInAString) {
    // 81 5C is one character: its second byte is no escape.
    const std::string file = crlfLines({"REGEDIT4", kDiabloKey, "\"BNETIP\"=\"\x81\x5C.cn\""});
    EXPECT_EQ(readRegFile(file, "f.reg").diablo2BnetIp, "\x81\x5C.cn");
}

TEST(RegFileReader, FilesThatAreNoRegistryFilesAreRefused) {
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"", "注册表文件 \"bad.reg\" 是空的"},
        {"REGEDIT5\r\n", "注册表文件 \"bad.reg\" 第 1 行不是注册表文件的开头"},
        {"\r\nREGEDIT4\r\n" + kWar3Key, "第 1 行不是注册表文件的开头"},
        {"\xFE\xFF\0R"s, "注册表文件 \"bad.reg\" 是 UTF-16 big-endian 文本"},
        {"\xFF\xFER\0E\0G"s, "注册表文件 \"bad.reg\" 的 UTF-16 文本字节数是奇数"},
        {crlfLines({"REGEDIT4", "", "nonsense", "[HKEY_CURRENT_USER", "\"a\"=x"}),
         "注册表文件 \"bad.reg\" 中没有能读取的注册表项或值"},
    };
    for (const auto& c : cases) {
        try {
            readRegFile(c.file, "bad.reg");
            ADD_FAILURE() << "no error for " << ::testing::PrintToString(c.file);
        } catch (const RegFileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.message), std::string::npos)
                << message << "\n  expected: " << c.message;
        }
    }
}

// A line that cannot be read is skipped and listed, the rest of the file still read; inside a
// gateway key the list that line would have set is not taken.
TEST(RegFileReader, UnreadableLinesAreSkippedAndListed) {
    const std::string gw = "\"Battle.net Gateways\"=";
    // Suffix added when the unreadable line is the gateway list value itself; a bad line for any
    // other value name gets the reason alone.
    const std::string notTaken = "，这一行的Gateway列表 \"Battle.net Gateways\" 未采用";
    const struct {
        std::string line;
        std::string note;
    } cases[] = {
        {"nonsense", "第 3 行：无法识别，已跳过"},
        {"[HKEY_CURRENT_USER\\Software", "第 3 行：注册表项名无法识别，已跳过"},
        {"[ HKEY_CURRENT_USER\\Software]", "第 3 行：注册表项名无法识别，已跳过"},
        {"\"Battle.net Gateways", "第 3 行：无法读取（值名没有结束）"},
        {"\"a\" \"b\"", "第 3 行：无法读取（缺少 \"=\"）"},
        {"\"a\"=\"b", "第 3 行：无法读取（字符串没有结束）"},
        {"\"a\"=\"b\\0c\"", "第 3 行：无法读取（字符串中有无法识别的转义符）"},
        {"\"a\"=\"b\" x", "第 3 行：无法读取（数据后面还有无法识别的内容）"},
        {"\"a\"=str:x", "第 3 行：无法读取（数据类型无法识别）"},
        {"\"a\"=hex(7x):00", "第 3 行：无法读取（数据类型无法识别）"},
        {"\"a\"=dword:123456789", "第 3 行：无法读取（DWORD 值无法识别）"},
        {"\"a\"=DWORD:00000001", "第 3 行：无法读取（数据类型无法识别）"},
        {gw + "hex:31,3g", "第 3 行：无法读取（十六进制数据无法识别）" + notTaken},
        {gw + "hex:31 32", "第 3 行：无法读取（十六进制数据无法识别）" + notTaken},
        {gw + "hex:313", "第 3 行：无法读取（十六进制数据无法识别）" + notTaken},
        {gw + "hex:31,,32", "第 3 行：无法读取（十六进制数据无法识别）" + notTaken},
        {gw + "hex:31,-1", "第 3 行：无法读取（十六进制数据无法识别）" + notTaken},
        {gw + "hex:31,32\\", "第 3 行：无法读取（十六进制数据无法识别）" + notTaken},
        {gw + "hex:31,\\ x", "第 3 行：无法读取（续行符 \"\\\" 后面还有内容）" + notTaken},
        {gw + "HEX(7):31,00,00", "第 3 行：无法读取（数据类型无法识别）" + notTaken},
        {gw + "dword:00000001",
         "第 3 行：值 \"Battle.net Gateways\" 是 DWORD，不是Gateway列表，未采用"},
        {gw + "hex(7):31,00,78,00,00",
         "第 3 行：Gateway列表 \"Battle.net Gateways\" 的默认序号 \"x\" 不是整数，未采用"},
    };
    for (const auto& c : cases) {
        const std::string file = crlfLines({"REGEDIT4", kWar3Key, c.line, kConfigKey,
                                            "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex});
        const RegFileContent content = readRegFile(file, "f.reg");
        EXPECT_EQ(content.ignored, std::vector<std::string>{c.note}) << c.line;
        EXPECT_FALSE(content.gatewayLists[gkWarCraft3]) << c.line;
        ASSERT_TRUE(content.gatewayLists[gkStarCraft]) << c.line;
        EXPECT_EQ(content.gatewayLists[gkStarCraft]->gateways.size(), 1u) << c.line;
    }
}

// A value before any key is noted, not refused, because the file still has a readable key after
// it.
TEST(RegFileReader, ValueBeforeAnyKeyIsListed) {
    const RegFileContent content =
        readRegFile(crlfLines({"REGEDIT4", "\"a\"=\"b\"", kWar3Key}), "f.reg");
    EXPECT_EQ(content.ignored,
              std::vector<std::string>{"第 2 行：值 \"a\" 不属于任何可用的注册表项"});
}

// Data that ends with the file, mid-continuation, is set as far as it goes.
TEST(RegFileReader, ContinuationAtTheEndOfTheFileKeepsTheData) {
    // The file ends right after a comma and a backslash, so the hex gathered so far is used as it
    // is.
    const std::string file =
        "REGEDIT4\r\n" + kWar3Key + "\r\n\"Battle.net Gateways\"=hex:" + kOneGatewayHex + ",\\\r\n";
    const RegFileContent content = readRegFile(file, "f.reg");
    ASSERT_TRUE(content.gatewayLists[gkWarCraft3]);
    EXPECT_EQ(content.gatewayLists[gkWarCraft3]->gateways.size(), 1u);
}

// Five spellings read as Wine's regedit reads them: it opens only full root names, matches the
// type names as written, lets empty key path parts count for nothing, and reads REGEDIT4 text in
// the ANSI code page, where a lead byte alone becomes '?'.
TEST(RegFileReader, SpellingsAsRegeditReadsThem) {
    const std::string war3Value = "\"Battle.net Gateways\"=hex(7):" + kOneGatewayHex;
    const struct {
        std::vector<std::string> lines;
        GameKind game;
        bool taken;
    } cases[] = {
        {{"[HKCU\\Software\\Blizzard Entertainment\\Warcraft III]", war3Value}, gkWarCraft3, false},
        {{kWar3Key, "\"Battle.net Gateways\"=HEX(7):" + kOneGatewayHex}, gkWarCraft3, false},
        {{"[HKEY_CURRENT_USER\\Software\\Battle.net\\Configuration\\]", war3Value},
         gkStarCraft,
         true},
        {{"[HKEY_CURRENT_USER\\Software\\\\Battle.net\\\\\\Configuration\\\\]", war3Value},
         gkStarCraft,
         true},
        {{"[hkey_current_user\\software\\battle.net\\configuration] trailing", war3Value},
         gkStarCraft,
         true},
        {{"[HKEY_CURRENT_USER\\\\Software\\Battle.net\\Configuration]", war3Value},
         gkStarCraft,
         false},
    };
    // Each case checks both the list and the notes: a spelling that is not taken must leave a
    // note, and a taken one none. The HKCU root and upper-case HEX are refused; trailing or
    // doubled backslashes later in the path, lower case and text after the bracket are accepted,
    // but a doubled backslash right after the root is not.
    for (const auto& c : cases) {
        std::vector<std::string> lines{"REGEDIT4"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const RegFileContent content = readRegFile(crlfLines(lines), "f.reg");
        EXPECT_EQ(content.gatewayLists[c.game].has_value(), c.taken) << c.lines[0] << c.lines[1];
        EXPECT_EQ(content.ignored.empty(), c.taken) << c.lines[0] << c.lines[1];
    }
}

TEST(RegFileReader, Regedit4TextIsReadInTheAnsiCodePage) {
    // 41 81 | 81 00 | D6 D0 41 | 81 22: a lead byte before the end, before a NUL, a character,
    // a lead byte that takes the quote with it.
    const std::string value = "31,30,30,31,00,30,30,00,41,81,00,81,00,d6,d0,41,00,81,22,00,00";
    const RegFileContent content =
        readRegFile(crlfLines({"REGEDIT4", kWar3Key, "\"Battle.net Gateways\"=hex(7):" + value,
                               kDiabloKey, "\"BNETIP\"=\"a\x81\"", "\"BNETIP\"=\"\xD6\xD0.cn\""}),
                    "f.reg");
    ASSERT_TRUE(content.gatewayLists[gkWarCraft3]);
    const RegFileGatewayList& list = *content.gatewayLists[gkWarCraft3];
    ASSERT_EQ(list.gateways.size(), 2u);
    EXPECT_EQ(list.gateways[0].Address.str(), "A?");
    EXPECT_EQ(list.gateways[0].TimeZone.str(), "?");
    EXPECT_EQ(list.gateways[0].Name.str(), "\xD6\xD0\x41");
    // 81 22 gives one '?', not '?' and a quote, because the lead byte takes the quote as its trail
    // byte.
    EXPECT_EQ(list.gateways[1].Address.str(), "?");
    // The first BNETIP line is unreadable and noted, so the second one is the value taken.
    EXPECT_EQ(content.diablo2BnetIp, "\xD6\xD0.cn");
    // The string whose closing quote the lead byte took is not read.
    EXPECT_EQ(content.ignored, std::vector<std::string>{"第 5 行：无法读取（字符串没有结束）"});
}

// A file's default names one of its rows in full width; the 8-bit wrap of a stored list's index
// never applies to it.
TEST(RegFileReader, FileDefaultRowRule) {
    const struct {
        GameKind game;
        const char* index;
        int rows;
        std::optional<int> row;
    } cases[] = {
        {gkWarCraft3, "0", 2, 0},
        {gkWarCraft3, "1", 2, 1},
        {gkWarCraft3, "2", 2, std::nullopt},
        {gkWarCraft3, "256", 2, std::nullopt},
        {gkDiablo2, "1", 2, 0},
        {gkDiablo2, "0", 2, std::nullopt},
        {gkStarCraft, "257", 2, std::nullopt},
        {gkStarCraft, "-1", 2, std::nullopt},
        {gkWarCraft3, "0", 0, std::nullopt},
    };
    // gkWarCraft3 reads the index as zero-based and the others as one-based; any result outside
    // 0..rows-1 gives no row, with 256 and 257 not reduced modulo 256, zero rows give no row, and
    // text that is not an integer throws ConversionError.
    for (const auto& c : cases)
        EXPECT_EQ(fileDefaultRow(c.game, c.index, c.rows), c.row) << c.game << " " << c.index;
    EXPECT_THROW(fileDefaultRow(gkWarCraft3, "x", 1), ConversionError);
}

} // namespace
} // namespace vellicor
