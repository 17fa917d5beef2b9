#pragma once

#include "data/CurrentGateway.h"
#include "data/GatewayRecord.h"

#include <array>
#include <cstdint>

namespace vellicor {

// Each enumeration ends with its count. What is known of each member is in its table, one row
// per member, checked when compiling: GameTable.h, FavouriteCategoryTable.h, ServerTypeTable.h.
enum GameKind : int { gkWarCraft3, gkDiablo2, gkStarCraft, kGameCount };

enum FavouriteCategory : int { fcDomestic, fcForeign, fcEducation, kFavCategoryCount };

enum ServerTypeCode : std::uint8_t {
    stUnknown,
    stPvPGN,
    stWarForge,
    stBnetD,
    stFSGS,
    kServerTypeCount
};

constexpr int kCurrentCapacity = 100;   // slots of CurrentGateways
constexpr int kMaxCurrentGateways = 99; // rows the commands fill the current list up to
constexpr int kFavouriteCapacity = 50;  // slots per favourites category

using CurrentGatewayTable = std::array<CurrentGateway, kCurrentCapacity>;
using FavouriteGatewayTable =
    std::array<std::array<GatewayRecord, kFavouriteCapacity>, kFavCategoryCount>;

} // namespace vellicor
