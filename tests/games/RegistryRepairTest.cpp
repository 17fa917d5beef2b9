/*
 * Tests the pure part of the repair. makeRegistryRepair cuts the folder out of a Windows game path
 * and expands it into each game's fixed, ordered list of registry values. repairConfirmationText
 * then puts that folder into the question. The helpers rebuild the expected lists from a folder d,
 * so every case is compared against the same layout.
 */
#include "games/RegistryRepair.h"
#include "games/RegistryRepairTexts.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

const std::string kWar3Key = "Software\\Blizzard Entertainment\\Warcraft III";

// Twenty values under CurrentUser: two on the game key, then six under DelOpt0, two under DelOpt1,
// eight under DelOpt2 and two under DelOpt3; each Path entry is d plus a subfolder.
std::vector<RepairValue> war3Values(const std::string& d) {
    const auto cu = RootKey::CurrentUser;
    const std::string k0 = kWar3Key + "\\DelOpt0", k1 = kWar3Key + "\\DelOpt1",
                      k2 = kWar3Key + "\\DelOpt2", k3 = kWar3Key + "\\DelOpt3";
    return {
        {cu, kWar3Key, "InstallPath", d}, {cu, kWar3Key, "Program", d + "Warcraft III.exe"},
        {cu, k0, "File0", "w3z"},         {cu, k0, "File1", "w3v"},
        {cu, k0, "File2", "w3p"},         {cu, k0, "Path0", d + "save"},
        {cu, k0, "Path1", d + "save"},    {cu, k0, "Path2", d + "save"},
        {cu, k1, "File0", "w3g"},         {cu, k1, "Path0", d + "replay"},
        {cu, k2, "File0", "log"},         {cu, k2, "File1", "txt"},
        {cu, k2, "File2", "w3g"},         {cu, k2, "File3", "j"},
        {cu, k2, "Path0", d + "Logs"},    {cu, k2, "Path1", d + "Logs"},
        {cu, k2, "Path2", d + "Logs"},    {cu, k2, "Path3", d + "Logs"},
        {cu, k3, "File0", "txt"},         {cu, k3, "Path0", d + "Errors"},
    };
}

std::vector<RepairValue> diablo2Values(const std::string& d) {
    const std::string key = "Software\\Blizzard Entertainment\\Diablo II";
    return {{RootKey::CurrentUser, key, "InstallPath", d},
            {RootKey::CurrentUser, key, "Program", d + "Diablo II.exe"}};
}

// StarCraft's four values go under LocalMachine, and InstallPath and StarEdit are both the bare
// folder.
std::vector<RepairValue> starcraftValues(const std::string& d) {
    const std::string key = "Software\\Blizzard Entertainment\\Starcraft";
    const auto lm = RootKey::LocalMachine;
    return {{lm, key, "Brood War", "y"},
            {lm, key, "InstallPath", d},
            {lm, key, "StarEdit", d},
            {lm, key, "Program", d + "Starcraft.exe"}};
}

TEST(RegistryRepairTest, EveryValueOfEveryGameInOrder) {
    const struct {
        GameKind game;
        std::string file;
        std::string directory;
        std::vector<RepairValue> (*values)(const std::string&);
    } cases[] = {
        {gkWarCraft3, "C:\\Games\\Warcraft III\\war3.exe", "C:\\Games\\Warcraft III\\", war3Values},
        {gkWarCraft3, "war3.exe", "", war3Values},
        {gkDiablo2, "D:\\Diablo II\\Game.exe", "D:\\Diablo II\\", diablo2Values},
        {gkDiablo2, "Diablo II.exe", "", diablo2Values},
        {gkStarCraft, "Z:\\home\\me\\sc\\StarCraft.lnk", "Z:\\home\\me\\sc\\", starcraftValues},
        // 乗 (81 5C) ends the folder name: its 5C byte is no separator.
        {gkStarCraft, "C:\\\x81\x5c\\sc.exe", "C:\\\x81\x5c\\", starcraftValues},
        {gkDiablo2, "C:\\Games\\\x81\x5c", "C:\\Games\\", diablo2Values},
    };
    for (const auto& c : cases) {
        const RegistryRepair repair = makeRegistryRepair(c.game, c.file);
        EXPECT_EQ(repair.directory, c.directory) << c.file;
        EXPECT_EQ(repair.values, c.values(c.directory)) << c.file;
    }
}

TEST(RegistryRepairTest, TheWarcraftExampleWritesTheFolderWithItsBackslash) {
    const RegistryRepair repair =
        makeRegistryRepair(gkWarCraft3, "C:\\Games\\Warcraft III\\war3.exe");
    // Index 0 is InstallPath, index 1 is Program and index 19 is the DelOpt3 Errors path.
    ASSERT_EQ(repair.values.size(), 20u);
    EXPECT_EQ(repair.values[0].data, "C:\\Games\\Warcraft III\\");
    EXPECT_EQ(repair.values[1].data, "C:\\Games\\Warcraft III\\Warcraft III.exe");
    EXPECT_EQ(repair.values[19].data, "C:\\Games\\Warcraft III\\Errors");
}

TEST(RegistryRepairTest, TheConfirmationHoldsTheFolderBetweenItsTexts) {
    EXPECT_EQ(repairConfirmationText("C:\\Games\\Warcraft III\\"),
              "你确定要使用路径C:\\Games\\Warcraft III\\修复注册表吗？");
    // An empty folder joins the two fixed texts directly; GBK bytes in the folder come out
    // converted, as the third case expects.
    EXPECT_EQ(repairConfirmationText(""), "你确定要使用路径修复注册表吗？");
    EXPECT_EQ(repairConfirmationText("C:\\\xd3\xce\xcf\xb7\\"),
              "你确定要使用路径C:\\游戏\\修复注册表吗？");
}

} // namespace
} // namespace vellicor
