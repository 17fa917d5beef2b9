#pragma once

#include "data/CurrentGateway.h"
#include "data/GatewayRecord.h"

#include <array>
#include <cstdint>

namespace vellicor {

enum GameKind : int { gkWarCraft3 = 0, gkDiablo2 = 1, gkStarCraft = 2 };
constexpr int kGameCount = 3;

// By GameKind, as the game tabs, the menus and the messages name the games.
constexpr std::array<const char*, kGameCount> kGameNames{"WarCraft III", "Diablo II", "StarCraft"};

enum FavouriteCategory : int { fcDomestic = 0, fcForeign = 1, fcEducation = 2 };
constexpr int kFavCategoryCount = 3;

enum ServerTypeCode : std::uint8_t {
    stUnknown = 0,
    stPvPGN = 1,
    stWarForge = 2,
    stBnetD = 3,
    stFSGS = 4
};

constexpr int kCurrentCapacity = 100;   // slots of CurrentGateways
constexpr int kMaxCurrentGateways = 99; // rows the commands fill the current list up to
constexpr int kFavouriteCapacity = 50;  // slots per favourites category

using CurrentGatewayTable = std::array<CurrentGateway, kCurrentCapacity>;
using FavouriteGatewayTable =
    std::array<std::array<GatewayRecord, kFavouriteCapacity>, kFavCategoryCount>;

} // namespace vellicor
