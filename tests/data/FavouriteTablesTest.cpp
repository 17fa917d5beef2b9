/*
 * Checks the static tables behind favourite categories and server types. Each row must sit at the
 * index equal to its enum value and have a name no other row has. isKnownServerType must accept a
 * byte only when it is a listed code, with or without the 0x10 flag.
 */
#include "data/FavouriteCategoryTable.h"
#include "data/ServerTypeTable.h"

#include <gtest/gtest.h>

#include <set>

namespace vellicor {
namespace {

TEST(FavouriteTables, EachCategoryAndServerTypeHasOneRowInItsOwnPlace) {
    std::set<std::string_view> categories;
    for (std::size_t i = 0; i < kFavouriteCategoryTable.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kFavouriteCategoryTable[i].category), i);
        // insert returns false in second for a name already seen, which catches two rows that
        // share a name.
        EXPECT_TRUE(categories.insert(kFavouriteCategoryTable[i].name).second);
    }
    std::set<std::string_view> types;
    for (std::size_t i = 0; i < kServerTypeTable.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kServerTypeTable[i].code), i);
        EXPECT_TRUE(types.insert(kServerTypeTable[i].name).second);
    }
    EXPECT_EQ(favouriteCategoryName(fcEducation), "教育网");
}

TEST(FavouriteTables, AKnownServerTypeIsAKnownCodeWithOrWithoutTheD2gsFlag) {
    const struct {
        std::uint8_t byte;
        bool known;
    } cases[] = {{0x00, true}, {0x04, true},  {0x05, false}, {0x0F, false}, {0x10, true},
                 {0x14, true}, {0x15, false}, {0x20, false}, {0x24, false}, {0xFF, false}};
    // Since each table row's code equals its index, the cases show that codes 0 to 4 are known
    // with or without bit 0x10, and that any other set bit, such as 0x20, makes the byte unknown.
    for (const auto& c : cases)
        EXPECT_EQ(isKnownServerType(c.byte), c.known) << int(c.byte);
    // 0x13 with the 0x10 flag taken off is 3, the code of stBnetD.
    EXPECT_EQ(serverTypeCode(0x13), stBnetD);
}

} // namespace
} // namespace vellicor
