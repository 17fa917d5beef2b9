#pragma once

#include "data/GatewayTables.h"
#include "data/TableRows.h"

#include <array>
#include <string_view>

namespace vellicor {

struct FavouriteCategoryFacts {
    FavouriteCategory category;
    std::string_view name; // as the tabs and the list file's messages name it
};

// In FavouriteCategory's order, which is the tabs' order and the list file's.
inline constexpr std::array<FavouriteCategoryFacts, kFavCategoryCount> kFavouriteCategoryTable{{
    {fcDomestic, "国内"},
    {fcForeign, "国外"},
    {fcEducation, "教育网"},
}};

static_assert(rowsInPlace<&FavouriteCategoryFacts::category>(kFavouriteCategoryTable));

constexpr std::string_view favouriteCategoryName(FavouriteCategory category) {
    return kFavouriteCategoryTable[static_cast<std::size_t>(category)].name;
}

} // namespace vellicor
