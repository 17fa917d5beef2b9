/*
 * Tests encodeListFile and decodeListFile on a file of three sections, one per favourite category,
 * each a count byte followed by that many 83-byte record images. section builds one such section,
 * and its count may differ from the records given so that damaged files can be made. Decoding
 * keeps every whole record that comes before any damage and says what is wrong in problem, which
 * is empty only for an exact file.
 */
#include "data/ListFileFormat.h"

#include "FavouriteFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace vellicor {
namespace {

using testing::favourite;
using testing::favouritesOf;
using testing::imageOf;
using testing::numberedFavourites;

std::string section(const std::vector<GatewayRecord>& records, int count = -1) {
    // A negative count means the number of records given.
    std::string bytes(1, static_cast<char>(count < 0 ? static_cast<int>(records.size()) : count));
    for (const auto& rec : records)
        bytes += imageOf(rec);
    return bytes;
}

TEST(ListFileFormatTest, CountsTwoNothingOneMakeTheTwoHundredFiftyTwoBytes) {
    const GatewayRecord a = favourite("a.example.net");
    const GatewayRecord b = favourite("b.example.net", "第二个", 0x04);
    const GatewayRecord c = favourite("c.example.net", "", 0x00);
    const std::string file = encodeListFile(favouritesOf({a, b}, {}, {c}));

    // 252 = 1 + 2 × 83 for the first section, 1 for the empty second, and 1 + 83 for the third.
    ASSERT_EQ(file.size(), 252u);
    EXPECT_EQ(file[0], '\x02');
    EXPECT_EQ(file.substr(1, 83), imageOf(a));
    EXPECT_EQ(file.substr(84, 83), imageOf(b));
    EXPECT_EQ(file[167], '\x00');
    EXPECT_EQ(file[168], '\x01');
    EXPECT_EQ(file.substr(169, 83), imageOf(c));

    const DecodedListFile decoded = decodeListFile(file);
    EXPECT_EQ(decoded.problem, "");
    EXPECT_EQ(decoded.favourites, favouritesOf({a, b}, {}, {c}));
}

TEST(ListFileFormatTest, EmptyFavouritesAreThreeZeroBytes) {
    // Three zero count bytes and no records.
    EXPECT_EQ(encodeListFile(Favourites{}), std::string(3, '\0'));
    const DecodedListFile decoded = decodeListFile(std::string(3, '\0'));
    EXPECT_EQ(decoded.problem, "");
    EXPECT_EQ(decoded.favourites, Favourites{});
}

TEST(ListFileFormatTest, RecordImagesTravelWhole) {
    GatewayRecord odd = favourite("odd", "说明", 0x2F);
    // Shortening the length leaves the name's later bytes in the image. The round trip must carry
    // them too, so records travel as whole images, not as texts.
    odd.Name.length = 3; // the rest of the name's bytes stay behind the length
    const std::string file = section({odd}) + section({}) + section({});
    const std::string again = encodeListFile(decodeListFile(file).favourites);
    EXPECT_EQ(again, file);
}

TEST(ListFileFormatTest, DamagedBytesKeepTheWholeRecordsAndSayWhatIsWrong) {
    const auto fifty = numberedFavourites("a", 50);
    auto fiftyOne = fifty;
    fiftyOne.push_back(favourite("over.example.net"));
    const std::string two = section(numberedFavourites("b", 2));
    const struct {
        const char* what;
        std::string bytes;
        int counts[3];
        const char* problem;
    } cases[] = {
        {"empty", "", {0, 0, 0}, "“国内”一节的记录数之前"},
        {"no third count", std::string(2, '\0'), {0, 0, 0}, "“教育网”一节的记录数之前"},
        {"record cut", two.substr(0, 1 + 83 + 40), {1, 0, 0}, "只有 1 条完整的记录"},
        {"count above 50", section(fiftyOne) + section({}) + section({}), {50, 0, 0}, "超过 50"},
        {"count above 50, cut", section(fifty, 51), {50, 0, 0}, "只有 50 条完整的记录"},
        {"a byte too many",
         two + section({}) + section({}) + "x",
         {2, 0, 0},
         "不是常用Gateway列表文件"},
        {"four zeros", std::string(4, '\0'), {0, 0, 0}, "长度为 4 字节，而其中的记录数要求 3 字节"},
    };
    // Each case checks only that the problem contains the given fragment, and how many records
    // each category kept. The first category keeps 50 at most, even when its count byte says 51.
    for (const auto& c : cases) {
        const DecodedListFile decoded = decodeListFile(c.bytes);
        EXPECT_NE(decoded.problem.find(c.problem), std::string::npos)
            << c.what << ": " << decoded.problem;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(decoded.favourites.count(static_cast<FavouriteCategory>(k)), c.counts[k])
                << c.what << " category " << k;
    }
}

TEST(ListFileFormatTest, WholeRecordsBeforeTheDamageAreTheFilesRecords) {
    const auto records = numberedFavourites("gw", 3);
    // The count says 4, but only three records and three stray bytes follow, so exactly the three
    // whole records are kept.
    const std::string file = section(records, 4) + "cut";
    const DecodedListFile decoded = decodeListFile(file);
    ASSERT_EQ(decoded.favourites.count(fcDomestic), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(imageOf(decoded.favourites.record(fcDomestic, i)),
                  imageOf(records[static_cast<std::size_t>(i)]));
}

} // namespace
} // namespace vellicor
