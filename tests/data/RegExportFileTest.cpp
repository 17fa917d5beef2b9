/*
 * Checks buildRegExportFile, which writes one game's gateway list as a REGEDIT4 text file holding
 * a hex(7) value, either the first rowCount rows or a chosen set of rows. Small cases pin the
 * exact layout: three head lines, sixteen hex pairs per line joined by a backslash, a closing 00
 * pair, blank lines, and for the gkDiablo2 kind a further key with CmdLine and an optional BNETIP
 * line. Larger exports are parsed back by valueBytesOf and compared byte for byte with
 * encodeGatewayValue, so the file and the encoder cannot drift apart.
 */
#include "data/RegExportFile.h"

#include "GatewayFixtures.h"
#include "data/GatewayValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vellicor {
namespace {

using testing::gateway;
using testing::numberedGateways;
using namespace std::string_literals;

const std::string kWarCraftHead =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Warcraft III]\r\n"
    "\"Battle.net Gateways\"=hex(7):";
const std::string kDiabloHead = "REGEDIT4\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Battle.net\\Configuration]\r\n"
                                "\"Diablo II Battle.net Gateways\"=hex(7):";
const std::string kStarCraftHead = "REGEDIT4\r\n"
                                   "\r\n"
                                   "[HKEY_CURRENT_USER\\Software\\Battle.net\\Configuration]\r\n"
                                   "\"Battle.net Gateways\"=hex(7):";
// The key the gkDiablo2 All-scope export writes after its value; a BNETIP line follows it only
// when the default index names a row whose address fits on one string line.
const std::string kDiabloKey =
    "[HKEY_CURRENT_USER\\Software\\Blizzard Entertainment\\Diablo II]\r\n"
    "\"CmdLine\"=\"-skiptobnet\"\r\n";

std::string exportAll(GameKind game, const CurrentGatewayTable& table, int rowCount,
                      std::uint8_t defaultIndex) {
    return buildRegExportFile(game, ExportScope::All, table, rowCount, {}, defaultIndex);
}

// defaultIndex defaults to 0 because a Selected export makes its first chosen row the default
// whatever index is passed, as IndexTextOfBothScopes shows.
std::string exportSelected(GameKind game, const CurrentGatewayTable& table, int rowCount,
                           std::vector<int> rows, std::uint8_t defaultIndex = 0) {
    return buildRegExportFile(game, ExportScope::Selected, table, rowCount, rows, defaultIndex);
}

// The hex pairs of the value, read back from the file text between the value
// name and the "00" that ends it, with the line breaks checked on the way.
std::string valueBytesOf(const std::string& file) {
    // start + 8 skips the 8 characters of "=hex(7):". Each step reads two hex digits and a comma
    // with stoi in base 16; a line must hold exactly 16 pairs before its backslash, and the loop
    // ends at the first "00" followed by CRLF, which is returned as the final NUL.
    const std::size_t start = file.find("=hex(7):");
    std::string bytes;
    std::size_t pos = start + 8;
    std::size_t onLine = 0;
    while (true) {
        if (file.compare(pos, 4, "00\r\n") == 0) {
            bytes.push_back('\0');
            return bytes;
        }
        if (file.compare(pos, 3, "\\\r\n") == 0) {
            EXPECT_EQ(onLine, 16u) << "line break after " << bytes.size() << " bytes";
            onLine = 0;
            pos += 3;
            continue;
        }
        EXPECT_EQ(file[pos + 2], ',');
        bytes.push_back(static_cast<char>(std::stoi(file.substr(pos, 2), nullptr, 16)));
        ++onLine;
        pos += 3;
    }
}

// Even with zero rows the value keeps its header strings and end mark; the gkWarCraft3 value
// differs from the other two in one byte of its index string.
TEST(RegExportFile, EmptyListOfEachGame) {
    const CurrentGatewayTable table{};
    EXPECT_EQ(exportAll(gkWarCraft3, table, 0, 0),
              kWarCraftHead + "31,30,30,31,00,30,30,00,00\r\n\r\n\r\n");
    EXPECT_EQ(exportAll(gkStarCraft, table, 0, 0),
              kStarCraftHead + "31,30,30,31,00,30,31,00,00\r\n\r\n\r\n");
    // No gateway, so no default address to start Diablo II on.
    EXPECT_EQ(exportAll(gkDiablo2, table, 0, 0),
              kDiabloHead + "31,30,30,31,00,30,31,00,00\r\n\r\n" + kDiabloKey + "\r\n");
}

// The body is everything before the final NUL: 17 bytes put 16 pairs and a backslash on the first
// line, and the 17th pair shares the next line with the closing 00.
TEST(RegExportFile, SeventeenByteBodyBreaksAfterSixteen) {
    CurrentGatewayTable table{};
    table[0] = gateway("abc", "8", "nn");
    ASSERT_EQ(encodeGatewayValue(gkWarCraft3, 0, table.data(), 1).size() - 1, 17u);
    EXPECT_EQ(exportAll(gkWarCraft3, table, 1, 0),
              kWarCraftHead + "31,30,30,31,00,30,30,00,61,62,63,00,38,00,6E,6E,\\\r\n"
                              "00,00\r\n\r\n\r\n");
}

// With exactly 16 body bytes the first line is full, so the closing 00 goes alone on a new line
// instead of becoming a 17th pair.
TEST(RegExportFile, BodyOfSixteenBytesPutsTheEndMarkOnItsOwnLine) {
    CurrentGatewayTable table{};
    table[0] = gateway("ab", "8", "nn");
    ASSERT_EQ(encodeGatewayValue(gkWarCraft3, 0, table.data(), 1).size() - 1, 16u);
    EXPECT_EQ(exportAll(gkWarCraft3, table, 1, 0),
              kWarCraftHead + "31,30,30,31,00,30,30,00,61,62,00,38,00,6E,6E,00,\\\r\n"
                              "00\r\n\r\n\r\n");
}

TEST(RegExportFile, AllScopeValueIsTheRegistryValue) {
    const CurrentGatewayTable table = numberedGateways(99);
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        // Index 41 among 99 rows exercises a non-zero default on a value long enough to span many
        // continuation lines.
        const std::string file = exportAll(game, table, 99, 41);
        EXPECT_EQ(valueBytesOf(file), encodeGatewayValue(game, 41, table.data(), 99)) << game;
    }
}

// In the All scope, index 9 is written "09" for gkWarCraft3 but "10" for gkDiablo2, and 255
// becomes "256" for gkStarCraft: the last two store one more than the row, in full width, and
// short numbers are zero-padded to two digits. In the Selected scope the passed index is ignored
// and the first chosen row is the default.
TEST(RegExportFile, IndexTextOfBothScopes) {
    const CurrentGatewayTable table = numberedGateways(12);
    const struct {
        GameKind game;
        ExportScope scope;
        int defaultIndex;
        const char* indexText;
    } cases[] = {
        {gkWarCraft3, ExportScope::All, 9, "09"},
        {gkDiablo2, ExportScope::All, 9, "10"},
        {gkStarCraft, ExportScope::All, 255, "256"},
        {gkWarCraft3, ExportScope::All, 11, "11"},
        {gkWarCraft3, ExportScope::Selected, 9, "00"},
        {gkDiablo2, ExportScope::Selected, 9, "01"},
        {gkStarCraft, ExportScope::Selected, 255, "01"},
    };
    const std::vector<int> rows{3, 4};
    for (const auto& c : cases) {
        const std::string file = buildRegExportFile(c.game, c.scope, table, 12, rows,
                                                    static_cast<std::uint8_t>(c.defaultIndex));
        const std::string value = valueBytesOf(file);
        // The index string starts at offset 5, after the four-character first string and its NUL,
        // and runs to the next NUL.
        EXPECT_EQ(value.substr(5, value.find('\0', 5) - 5), c.indexText)
            << c.game << " " << c.defaultIndex;
    }
}

TEST(RegExportFile, SelectedRowsInOrderWithTheFirstAsDefault) {
    const CurrentGatewayTable table = numberedGateways(7);
    // Rows 2 and 5 with a passed index of 6: the value must equal the encoding of just those two
    // rows with index 0, and no CmdLine key is added, so the file ends after a single blank line.
    const std::string file = exportSelected(gkDiablo2, table, 7, {2, 5}, 6);

    const CurrentGatewayTable expectedRows{table[2], table[5]};
    EXPECT_EQ(valueBytesOf(file), encodeGatewayValue(gkDiablo2, 0, expectedRows.data(), 2));
    EXPECT_EQ(file.substr(0, kDiabloHead.size()), kDiabloHead);
    EXPECT_EQ(file.find("CmdLine"), std::string::npos);
    EXPECT_TRUE(file.ends_with("00\r\n\r\n") && !file.ends_with("\r\n\r\n\r\n"));
}

TEST(RegExportFile, SelectedRowsMustBeAscendingRowsOfTheList) {
    const CurrentGatewayTable table = numberedGateways(7);
    // Descending, duplicate, negative and past-the-end rows are each rejected, and so is a
    // rowCount of 101 in the All scope.
    for (const std::vector<int>& rows : {std::vector<int>{5, 2}, {2, 2}, {-1}, {7}})
        EXPECT_THROW(exportSelected(gkWarCraft3, table, 7, rows), std::invalid_argument);
    EXPECT_THROW(exportAll(gkWarCraft3, table, 101, 0), std::invalid_argument);
}

TEST(RegExportFile, ChineseNameIsOneHexPairPerGbkByte) {
    CurrentGatewayTable table{};
    table[0] = gateway("abcdefghijkl", "8", "\xD6\xD0\xCE\xC4"); // GBK "中文", on the second line
    const std::string file = exportAll(gkWarCraft3, table, 1, 0);
    // The name's bytes appear unchanged as upper-case hex pairs, with no code-page conversion.
    EXPECT_NE(file.find("00,38,00,D6,D0,CE,C4,00,00\r\n"), std::string::npos) << file;
}

TEST(RegExportFile, DiabloAllScopeStartsOnTheDefaultGateway) {
    CurrentGatewayTable table = numberedGateways(3);
    table[1] = gateway("d2.example.net", "8", "D2");
    // Index 1 in the All scope names table[1], so its address becomes the BNETIP line after
    // CmdLine.
    const std::string file = exportAll(gkDiablo2, table, 3, 1);
    EXPECT_TRUE(file.ends_with("00\r\n\r\n" + kDiabloKey + "\"BNETIP\"=\"d2.example.net\"\r\n\r\n"))
        << file;
}

TEST(RegExportFile, BnetIpIsEscapedOrLeftOutWhenItCannotBeOneStringLine) {
    const struct {
        std::string address;
        int defaultIndex;
        std::string bnetIpLine; // empty: no BNETIP line
    } cases[] = {
        {R"(a"b\c)", 0, R"("BNETIP"="a\"b\\c")"},
        {"\xD6\xD0.cn", 0, "\"BNETIP\"=\"\xD6\xD0.cn\""},
        // GBK 0x815C ends in a backslash byte that is part of its character.
        {"\x81\x5C"
         "a\\",
         0,
         "\"BNETIP\"=\"\x81\x5C"
         "a\\\\\""},
        // A lead byte without its trail byte would take the next byte with it in code
        // page 936: the escape, the closing quote or a blank. It stands for one '?'.
        {"a\x81\"b", 0, R"("BNETIP"="a?\"b")"},
        {"abc\xD6", 0, R"("BNETIP"="abc?")"},
        {"a\xD6 b\xD6\x7F", 0, "\"BNETIP\"=\"a? b?\x7F\""},
        {"\xD6\xD0\xD6", 0, "\"BNETIP\"=\"\xD6\xD0?\""},
        {"evil\"\r\n\"CmdLine\"=\"x", 0, ""},
        {"a\nb", 0, ""},
        {"a\rb", 0, ""},
        {"a\0b"s, 0, ""},
        {"fine.example.net", 1, ""}, // index names no row
        {"fine.example.net", 255, ""},
    };
    // Each case is a one-row gkDiablo2 export. CR, LF or NUL in the address, or an index naming no
    // row, drops the line; otherwise quotes and backslashes are escaped, a whole two-byte GBK
    // character is kept even when its second byte is a backslash, and a lead byte with no valid
    // trail byte becomes '?'.
    for (const auto& c : cases) {
        CurrentGatewayTable table{};
        table[0] = gateway(c.address, "8", "n");
        const std::string file =
            exportAll(gkDiablo2, table, 1, static_cast<std::uint8_t>(c.defaultIndex));
        const std::string tail = c.bnetIpLine.empty() ? "" : c.bnetIpLine + "\r\n";
        EXPECT_TRUE(file.ends_with("\r\n" + kDiabloKey + tail + "\r\n"))
            << ::testing::PrintToString(c.address) << "\n"
            << file;
    }
}

TEST(RegExportFile, NinetyNineGatewaysAreWrittenWhole) {
    const CurrentGatewayTable table = numberedGateways(99);
    const std::string value = encodeGatewayValue(gkStarCraft, 0, table.data(), 99);
    const std::string file = exportAll(gkStarCraft, table, 99, 0);
    const std::size_t bodySize = value.size() - 1;
    EXPECT_GT(bodySize, 2000u);
    EXPECT_EQ(valueBytesOf(file), value);
    // Line count: the head lines, one value line per started 16 bytes, the "00" line
    // when the body fills its last line, and the blank lines.
    const std::size_t valueLines = bodySize / 16 + 1;
    std::size_t lineEnds = 0;
    for (std::size_t p = file.find("\r\n"); p != std::string::npos; p = file.find("\r\n", p + 2))
        ++lineEnds;
    // Three head lines (REGEDIT4, blank, key), the value lines, then the two line ends of the
    // closing blank lines; gkStarCraft has no extra key.
    EXPECT_EQ(lineEnds, 3 + valueLines + 2);
    // Every LF must belong to a CRLF pair, so no bare LF can slip into the file.
    EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), lineEnds);
}

} // namespace
} // namespace vellicor
