/*
 * Checks GatewayRecord's 83-byte in-memory image and how its length-prefixed text fields take
 * input. imageOf copies the raw bytes so a test can read each length byte and each text at its
 * offset. The other tests assign texts longer than a field holds. They check that the cut keeps
 * whole GBK characters, found by walking from the start, and that only the bytes covered by the
 * length count as text.
 */
#include "data/GatewayRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vellicor {
namespace {

// Copies the record byte for byte, so any padding or reordering of fields shows up as a wrong size
// or offset.
std::string imageOf(const GatewayRecord& rec) {
    std::string image(sizeof rec, '\0');
    std::memcpy(image.data(), &rec, sizeof rec);
    return image;
}

TEST(GatewayRecord, ImageHasEachFieldAtItsOffset) {
    GatewayRecord rec{};
    rec.Name.assign("Alpha");
    rec.TimeZone.assign("-9");
    rec.Address.assign("10.0.0.1");
    rec.ServerType = 0x13;
    rec.Note.assign("12ms");

    const std::string image = imageOf(rec);
    // 83 = Name 1+20, TimeZone 1+3, Address 1+25, ServerType 1, Note 1+30: each text field is a
    // length byte followed by its full capacity.
    ASSERT_EQ(image.size(), 83u);
    EXPECT_EQ(image[0], 5);
    EXPECT_EQ(image.substr(1, 5), "Alpha");
    EXPECT_EQ(image[21], 2);
    EXPECT_EQ(image.substr(22, 2), "-9");
    EXPECT_EQ(image[25], 8);
    EXPECT_EQ(image.substr(26, 8), "10.0.0.1");
    EXPECT_EQ(static_cast<unsigned char>(image[51]), 0x13);
    EXPECT_EQ(image[52], 4);
    EXPECT_EQ(image.substr(53, 4), "12ms");
}

TEST(GatewayRecord, FieldsKeepTheirFirstBytesUpToCapacity) {
    GatewayRecord rec{};
    rec.Name.assign("abcdefghijklmnopqrstuvwxy");       // 25 bytes into 20
    rec.TimeZone.assign("-120");                        // 4 into 3
    rec.Address.assign("host-with-thirty-bytes.examp"); // 28 into 25
    rec.Note.assign(std::string(40, 'n'));              // 40 into 30

    EXPECT_EQ(rec.Name.str(), "abcdefghijklmnopqrst");
    EXPECT_EQ(rec.TimeZone.str(), "-12");
    EXPECT_EQ(rec.Address.str(), "host-with-thirty-bytes.ex");
    EXPECT_EQ(rec.Note.str(), std::string(30, 'n'));
    // The cut never spills into the next field.
    EXPECT_EQ(imageOf(rec)[21], 3);
    // With Name cut to 20 bytes, byte 21 is still TimeZone's length, 3 of "-120". Byte 25 is
    // Address's length, capped at its 25-byte capacity.
    EXPECT_EQ(imageOf(rec)[25], 25);
}

// GBK "中" is D6 D0, "丂" is 81 40; 81 5C ends in a backslash byte.
TEST(GatewayRecord, CutNeverLeavesHalfACharacter) {
    // Nineteen ASCII bytes leave one byte free in the 20-byte Name, so a two-byte character after
    // them cannot fit and is dropped whole.
    const std::string a19(19, 'a');
    const struct {
        const char* what;
        std::string text;
        std::string name; // Name, capacity 20
    } cases[] = {
        {"character across the edge", a19 + "\xD6\xD0", a19},
        {"character ending at the edge",
         std::string(18, 'a') + "\xD6\xD0"
                                "b",
         std::string(18, 'a') + "\xD6\xD0"},
        {"eleven characters into ten",
         "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0"
         "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0",
         "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0"},
        {"shifted by one ASCII byte",
         "a\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0"
         "\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0",
         "a\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0\xD6\xD0"},
        {"trail byte that is a backslash", a19 + "\x81\x5C", a19},
        {"lone lead byte stands alone",
         a19 + "\x81"
               "1",
         a19 + "\x81"},
        {"lead byte before a DEL is alone", a19 + "\xD6\x7F", a19 + "\xD6"},
        // Characters are found by walking from the start, not by looking at the last byte.
        {"ten whole characters of equal bytes", std::string(20, '\xD0') + "A",
         std::string(20, '\xD0')},
    };
    for (const auto& c : cases) {
        GatewayRecord rec{};
        rec.Name.assign(c.text);
        EXPECT_EQ(rec.Name.str(), c.name) << c.what;
        // The length byte must count the kept bytes, not the bytes given.
        EXPECT_EQ(rec.Name.length, c.name.size()) << c.what;
    }
}

TEST(GatewayRecord, EveryFieldCutsBeforeACharacterAtItsCapacity) {
    const std::string zh = "\xD6\xD0";
    GatewayRecord rec{};
    rec.Name.assign(std::string(19, 'n') + zh);
    rec.TimeZone.assign("8" + zh + zh);
    rec.Address.assign(std::string(24, 'a') + zh);
    rec.Note.assign(std::string(29, 'o') + zh);
    EXPECT_EQ(rec.Name.str(), std::string(19, 'n'));
    // TimeZone holds 3 bytes: "8" plus one two-byte character fills it, and the second character
    // is dropped.
    EXPECT_EQ(rec.TimeZone.str(), "8" + zh);
    EXPECT_EQ(rec.Address.str(), std::string(24, 'a'));
    EXPECT_EQ(rec.Note.str(), std::string(29, 'o'));
}

TEST(GatewayRecord, OnlyTheSignificantBytesAreText) {
    GatewayRecord rec{};
    rec.Address.assign("longer.example.net");
    // The second assign leaves the longer text's bytes behind the new length, and str and view
    // read only the bytes the length covers.
    rec.Address.assign("short");
    EXPECT_EQ(rec.Address.str(), "short");
    EXPECT_EQ(rec.Address.view().size(), 5u);
}

} // namespace
} // namespace vellicor
