/*
 * Tests the conversion between a gateway list registry value and a table of CurrentGateway rows.
 * encodeGatewayValue writes NUL-ended elements: a header, the default index text from
 * defaultIndexText, then an address, a time zone and a name per row, and a closing empty element.
 * decodeGatewayValue walks the same elements back into the caller's table and default index, and
 * reports elementCount and rowCount. The tests cover the index numbering of each game, rows
 * counted from partial input, texts longer than a record field, the table's capacity and a bad
 * index text.
 */
#include "data/GatewayValue.h"

#include "GatewayFixtures.h"
#include "data/IntegerText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vellicor {
namespace {

using testing::bytes;
using testing::gateway;
using testing::nulEnded;
using testing::numberedGateways;

// The encoding of exampleTable with default index 1 under WarCraft III, as the first encode test
// asserts; the decode tests read it back.
const std::string kExample43 =
    bytes({0x31, 0x30, 0x30, 0x31, 0x00, 0x30, 0x31, 0x00, 0x31, 0x30, 0x2E, 0x30, 0x2E, 0x30, 0x2E,
           0x31, 0x00, 0x38, 0x00, 0x41, 0x6C, 0x70, 0x68, 0x61, 0x00, 0x31, 0x30, 0x2E, 0x30, 0x2E,
           0x30, 0x2E, 0x32, 0x00, 0x2D, 0x39, 0x00, 0x42, 0x65, 0x74, 0x61, 0x00, 0x00});

CurrentGatewayTable exampleTable() {
    CurrentGatewayTable table{};
    table[0] = gateway("10.0.0.1", "8", "Alpha");
    table[1] = gateway("10.0.0.2", "-9", "Beta");
    return table;
}

// Decoded rows carry no note, so every row checked here must have an empty Note.
void expectGateway(const CurrentGateway& rec, const std::string& address,
                   const std::string& timeZone, const std::string& name) {
    EXPECT_EQ(rec.Address.str(), address);
    EXPECT_EQ(rec.TimeZone.str(), timeZone);
    EXPECT_EQ(rec.Name.str(), name);
    EXPECT_TRUE(rec.Note.empty());
}

TEST(DefaultIndexText, HasAtLeastTwoDigitsAndCountsFromOneOutsideWarCraft) {
    const struct {
        GameKind game;
        int index;
        const char* text;
    } cases[] = {
        {gkWarCraft3, 0, "00"},    {gkWarCraft3, 9, "09"},   {gkWarCraft3, 10, "10"},
        {gkWarCraft3, 255, "255"}, {gkDiablo2, 0, "01"},     {gkDiablo2, 9, "10"},
        {gkStarCraft, 8, "09"},    {gkStarCraft, 99, "100"}, {gkStarCraft, 255, "256"},
    };
    // WarCraft III writes the index as stored and the other games add one, so 255 becomes "256";
    // every text has at least two digits.
    for (const auto& c : cases)
        EXPECT_EQ(defaultIndexText(c.game, static_cast<std::uint8_t>(c.index)), c.text)
            << c.game << " " << c.index;
}

TEST(EncodeGatewayValue, WritesTheDocumentedExampleByteForByte) {
    const CurrentGatewayTable table = exampleTable();
    EXPECT_EQ(encodeGatewayValue(gkWarCraft3, 1, table.data(), 2), kExample43);

    std::string starCraft = kExample43;
    // Outside WarCraft III the same index 1 is written one higher, and only that digit of the
    // bytes differs.
    starCraft[6] = '2';
    EXPECT_EQ(encodeGatewayValue(gkStarCraft, 1, table.data(), 2), starCraft);
}

TEST(EncodeGatewayValue, EmptyListIsNineBytes) {
    // Nine bytes: "1001" and its NUL, the two-digit index and its NUL, and the closing empty
    // element's NUL.
    EXPECT_EQ(encodeGatewayValue(gkWarCraft3, 0, nullptr, 0), nulEnded({"1001", "00", ""}));
    EXPECT_EQ(encodeGatewayValue(gkDiablo2, 0, nullptr, 0), nulEnded({"1001", "01", ""}));
}

TEST(EncodeGatewayValue, WritesGbkBytesAsStored) {
    const CurrentGateway rec = gateway("\xB7\xFE.cn", "8", "\xD6\xD0\xCE\xC4");
    // The GBK bytes are written as stored, with no conversion on encode.
    EXPECT_EQ(encodeGatewayValue(gkWarCraft3, 0, &rec, 1),
              nulEnded({"1001", "00", "\xB7\xFE.cn", "8", "\xD6\xD0\xCE\xC4", ""}));
}

TEST(DecodeGatewayValue, ReadsTheDocumentedExample) {
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 7;
    const DecodedGatewayValue decoded =
        decodeGatewayValue(gkWarCraft3, kExample43, table, defaultIndex);
    // 8 elements: the header, the index and two rows of three. The closing NUL is the value's last
    // byte and adds none.
    EXPECT_EQ(decoded.elementCount, 8);
    EXPECT_EQ(decoded.rowCount, 2);
    EXPECT_EQ(defaultIndex, 1);
    expectGateway(table[0], "10.0.0.1", "8", "Alpha");
    expectGateway(table[1], "10.0.0.2", "-9", "Beta");

    std::string starCraft = kExample43;
    starCraft[6] = '2';
    // Decoding takes away the one the StarCraft encoding added, so the index is 1 again.
    decodeGatewayValue(gkStarCraft, starCraft, table, defaultIndex);
    EXPECT_EQ(defaultIndex, 1);
}

TEST(DecodeGatewayValue, IndexElementTakesLowEightBitsAndCountsFromOneOutsideWarCraft) {
    const struct {
        GameKind game;
        const char* indexText;
        int defaultIndex;
        const char* writtenBack;
    } cases[] = {
        {gkWarCraft3, "00", 0, "00"},    {gkWarCraft3, "300", 44, "44"},
        {gkWarCraft3, "-1", 255, "255"}, {gkDiablo2, "01", 0, "01"},
        {gkDiablo2, "00", 255, "256"},   {gkStarCraft, " 12", 11, "12"},
    };
    // Each index text is parsed as an integer and its low eight bits kept, so 300 gives 44 and -1
    // gives 255. Diablo II and StarCraft take one away first: "00" becomes -1, stored as 255 and
    // written back as "256", and " 12" gives 11 because leading blanks parse.
    for (const auto& c : cases) {
        const std::string value = nulEnded({"1001", c.indexText, "a", "8", "n", ""});
        CurrentGatewayTable table{};
        std::uint8_t defaultIndex = 7;
        const DecodedGatewayValue decoded = decodeGatewayValue(c.game, value, table, defaultIndex);
        EXPECT_EQ(decoded.rowCount, 1) << c.indexText;
        EXPECT_EQ(defaultIndex, c.defaultIndex) << c.indexText;
        EXPECT_EQ(defaultIndexText(c.game, defaultIndex), c.writtenBack) << c.indexText;
    }
}

TEST(DecodeGatewayValue, CountsRowsByElementsWalkedBeforeTheLastByte) {
    const struct {
        std::string value;
        int elementCount;
        int rowCount;
    } cases[] = {
        {"", 0, 0},
        {nulEnded({""}), 0, 0},
        {nulEnded({"1001", ""}), 1, 0},
        {nulEnded({"1001", "00", ""}), 2, 0},
        {nulEnded({"1001", "00", "a", ""}), 3, 0},       // lone incomplete first triple
        {nulEnded({"1001", "00", "a", "8", ""}), 4, 0},  // still no row
        {nulEnded({"1001", "00", "a", "8", "n"}), 4, 0}, // no closing element: the name never ends
        {nulEnded({"1001", "00", "a", "8", "n", ""}), 5, 1},
        {nulEnded({"1001", "00", "a", "8", "n", "b", ""}), 6, 2},      // incomplete last triple
        {nulEnded({"1001", "00", "a", "8", "n", "b"}) + "tail", 6, 2}, // bytes after the last NUL
    };
    // The last byte ends the value, so an element counts only if its NUL comes before that byte. A
    // first triple must be complete to make a row; after it, a partial triple still adds one.
    for (const auto& c : cases) {
        CurrentGatewayTable table{};
        std::uint8_t defaultIndex = 7;
        const DecodedGatewayValue decoded =
            decodeGatewayValue(gkWarCraft3, c.value, table, defaultIndex);
        EXPECT_EQ(decoded.elementCount, c.elementCount) << ::testing::PrintToString(c.value);
        EXPECT_EQ(decoded.rowCount, c.rowCount) << ::testing::PrintToString(c.value);
    }
}

TEST(DecodeGatewayValue, FewerThanTwoElementsGiveDefaultIndexZero) {
    // With only the header there is no index element, and the index becomes 0 for every game, with
    // no one-based adjustment.
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        CurrentGatewayTable table{};
        std::uint8_t defaultIndex = 7;
        decodeGatewayValue(game, nulEnded({"1001", ""}), table, defaultIndex);
        EXPECT_EQ(defaultIndex, 0) << game;
    }
}

TEST(DecodeGatewayValue, MissingClosingElementLosesTheLastName) {
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    const std::string value = nulEnded({"1001", "00", "a", "8", "Alpha", "b", "6", "Beta"});
    const DecodedGatewayValue decoded = decodeGatewayValue(gkWarCraft3, value, table, defaultIndex);
    // Beta's NUL is the value's last byte, so that name never ends as an element and the second
    // row's name is empty.
    EXPECT_EQ(decoded.rowCount, 2);
    expectGateway(table[0], "a", "8", "Alpha");
    expectGateway(table[1], "b", "6", "");
}

TEST(DecodeGatewayValue, IncompleteLastTripleShowsEmptyFieldsAndClearsStaleData) {
    CurrentGatewayTable table = numberedGateways(3);
    table[0].Note.assign("12ms");
    table[1].Note.assign("\xC1\xAC\xBD\xD3\xB3\xAC\xCA\xB1");
    std::uint8_t defaultIndex = 0;
    const std::string value = nulEnded({"1001", "00", "a", "8", "Alpha", "b", ""});
    // Row 1's missing time zone and name, and both rows' notes, read as empty even though the
    // table held data before the decode.
    ASSERT_EQ(decodeGatewayValue(gkWarCraft3, value, table, defaultIndex).rowCount, 2);
    expectGateway(table[0], "a", "8", "Alpha");
    expectGateway(table[1], "b", "", "");
}

// The game reads texts of any length from its value: a row read is written back byte for byte.
TEST(DecodeGatewayValue, KeepsEveryTextWholeAndWritesItBackWhole) {
    const std::string address = "connect-forever.classic.blizzard.com";
    const std::string name = std::string(19, 'n') + "\xD6\xD0" + std::string(40, 'm');
    const std::string value = nulEnded({"1001", "00", address, "-120", name, ""});
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    decodeGatewayValue(gkWarCraft3, value, table, defaultIndex);
    expectGateway(table[0], address, "-120", name);
    // Decoded texts are not cut to record capacities: the address is longer than 25 bytes and
    // "-120" longer than 3. Encoding the row therefore gives back the value exactly.
    EXPECT_EQ(encodeGatewayValue(gkWarCraft3, defaultIndex, table.data(), 1), value);
}

TEST(DecodeGatewayValue, NinetyNineGatewaysRoundTrip) {
    const CurrentGatewayTable written = numberedGateways(99);
    for (const GameKind game : {gkWarCraft3, gkDiablo2, gkStarCraft}) {
        const std::string value = encodeGatewayValue(game, 98, written.data(), 99);
        CurrentGatewayTable read{};
        std::uint8_t defaultIndex = 0;
        const DecodedGatewayValue decoded = decodeGatewayValue(game, value, read, defaultIndex);
        // 2 + 3 × 99 = 299: the header, the index and three per row, with the closing NUL not
        // counted.
        EXPECT_EQ(decoded.elementCount, 2 + 3 * 99);
        ASSERT_EQ(decoded.rowCount, 99);
        EXPECT_EQ(defaultIndex, 98);
        for (int i = 0; i < 99; ++i)
            expectGateway(read[i], written[i].Address.str(), written[i].TimeZone.str(),
                          written[i].Name.str());
    }
}

TEST(DecodeGatewayValue, TakesTheFirstHundredRecordsAndStoresNothingPastTheTable) {
    // The bytes right after the table are filled with 0xA5, so any row written past the table's
    // end would change them.
    struct Guarded {
        CurrentGatewayTable table{};
        unsigned char after[256];
    } guarded;
    std::memset(guarded.after, 0xA5, sizeof guarded.after);

    std::string value = nulEnded({"1001", "00"});
    for (int i = 0; i < 130; ++i)
        value += nulEnded({"host" + std::to_string(i), "1", "name" + std::to_string(i)});
    value += '\0';

    std::uint8_t defaultIndex = 0;
    const DecodedGatewayValue decoded =
        decodeGatewayValue(gkWarCraft3, value, guarded.table, defaultIndex);
    // 130 rows are offered and decoding stops at kCurrentCapacity; row index 99 holds the
    // hundredth gateway.
    EXPECT_EQ(decoded.rowCount, kCurrentCapacity);
    expectGateway(guarded.table[99], "host99", "1", "name99");
    for (unsigned char b : guarded.after)
        ASSERT_EQ(b, 0xA5);
}

TEST(DecodeGatewayValue, BadIndexThrowsWithItsTextAndChangesNothing) {
    CurrentGatewayTable table = numberedGateways(5);
    std::uint8_t defaultIndex = 3;
    const CurrentGatewayTable before = table;

    const std::string value = nulEnded({"1001", "x1", "a", "8", "n", ""});
    try {
        decodeGatewayValue(gkWarCraft3, value, table, defaultIndex);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
    // The bad index text throws before anything is stored, so the index and every row keep their
    // earlier values.
    EXPECT_EQ(defaultIndex, 3);
    EXPECT_EQ(table, before);
}

TEST(DecodeGatewayValue, HeaderTextIsNotChecked) {
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    const std::string value = nulEnded({"abcd", "02", "a", "8", "n", ""});
    // A header other than "1001" is accepted as long as the rest parses.
    EXPECT_EQ(decodeGatewayValue(gkWarCraft3, value, table, defaultIndex).rowCount, 1);
    EXPECT_EQ(defaultIndex, 2);
}

} // namespace
} // namespace vellicor
