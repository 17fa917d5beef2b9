#include "data/GatewayRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vellicor {
namespace {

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
    EXPECT_EQ(imageOf(rec)[25], 25);
}

TEST(GatewayRecord, CutSplitsATwoByteCharacterAtTheEdge) {
    // 19 ASCII bytes, then GBK "中" (D6 D0): only its first byte fits.
    const std::string name = std::string(19, 'a') + "\xD6\xD0";
    GatewayRecord rec{};
    rec.Name.assign(name);
    EXPECT_EQ(rec.Name.length, 20);
    EXPECT_EQ(rec.Name.str(), std::string(19, 'a') + "\xD6");
}

TEST(GatewayRecord, OnlyTheSignificantBytesAreText) {
    GatewayRecord rec{};
    rec.Address.assign("longer.example.net");
    rec.Address.assign("short");
    EXPECT_EQ(rec.Address.str(), "short");
    EXPECT_EQ(rec.Address.view().size(), 5u);
}

} // namespace
} // namespace vellicor
