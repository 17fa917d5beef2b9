/*
 * Tests saving gateway lists through a Registry rooted in a temporary prefix.
 * changeStoredGatewayLists loads each given game's list, with a missing list loaded as the
 * built-ins, and passes it to a callback that returns whether it changed it. A write to user.reg
 * happens only when some callback returned true and none threw. An import plan is made from one
 * list and must refuse to apply to a list that differs from it.
 */
#include "data/StoredGatewayLists.h"

#include "GatewayFixtures.h"
#include "data/CurrentList.h"
#include "data/GatewayListImport.h"
#include "data/RegFileContent.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace vellicor {
namespace {

namespace fs = std::filesystem;
// Three games, so each call below runs the callback three times.
constexpr GameKind kAllGames[] = {gkWarCraft3, gkDiablo2, gkStarCraft};

class StoredGatewayListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and separate tests out of each other's
        // folders. The remove_all below clears anything left by a run that crashed.
        prefix_ = fs::temp_directory_path() /
                  ("vellicor-stored-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(prefix_);
        fs::create_directories(prefix_);
    }
    void TearDown() override { fs::remove_all(prefix_); }
    // The tests use user.reg existing as the sign that something was written to the registry.
    bool userRegExists() const { return fs::exists(prefix_ / "user.reg"); }

    fs::path prefix_;
};

TEST_F(StoredGatewayListsTest, NothingIsWrittenUnlessAListChangedAndAllWere) {
    Registry reg(prefix_);
    int seen = 0;
    // All three callbacks return false, so nothing is written, not even the built-ins a missing
    // list was loaded with.
    EXPECT_FALSE(changeStoredGatewayLists(reg, kAllGames, [&](GameKind, CurrentList& list) {
        ++seen;
        EXPECT_EQ(list.count(), 4) << "a missing list loads as the built-ins";
        return false;
    }));
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(userRegExists()) << "not even the built-ins or the keys";

    // The first two games append and return true before the third throws, and those two changes
    // must still not be written.
    EXPECT_THROW(changeStoredGatewayLists(reg, kAllGames,
                                          [](GameKind game, CurrentList& list) {
                                              list.append(testing::gateway("a.example", "8", "A"));
                                              if (game == gkStarCraft)
                                                  throw std::runtime_error("refused");
                                              return true;
                                          }),
                 std::runtime_error);
    EXPECT_FALSE(userRegExists()) << "the lists changed before the failure are not written";

    EXPECT_TRUE(changeStoredGatewayLists(reg, kAllGames, [](GameKind game, CurrentList& list) {
        // The && stops early, so the other games return false without appending and only Diablo II
        // changes.
        return game == gkDiablo2 && list.append(testing::gateway("d.example", "8", "D"));
    }));
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 0;
    // Four built-ins plus the one appended gateway give 5 rows, with the new one at index 4.
    EXPECT_EQ(
        readGatewayList(reg, gkDiablo2, table, defaultIndex, KeyOpening::ExistingOnly).rowCount, 5);
    EXPECT_EQ(table[4].Address.view(), "d.example");
    // WarCraft III was not changed, yet its built-ins were stored in the same write. ExistingOnly
    // therefore finds a stored list and does not install the built-ins again.
    EXPECT_FALSE(readGatewayList(reg, gkWarCraft3, table, defaultIndex, KeyOpening::ExistingOnly)
                     .installedBuiltIns)
        << "stored with the write, as the window stores a missing list's built-ins";
    EXPECT_EQ(table[0].Address.view(), "uswest.battle.net");
}

TEST_F(StoredGatewayListsTest, AnImportPlanAppliesOnlyToTheListItWasMadeFor) {
    Registry reg(prefix_);
    CurrentList list;
    list.load(reg, gkWarCraft3);
    RegFileGatewayList file;
    // One address is already in the built-in list and one is new, so the plan adds only one
    // gateway.
    file.gateways = {testing::gateway("uswest.battle.net", "8", "Same host"),
                     testing::gateway("new.example", "1", "New")};
    // The default points at the new gateway, which lands at index 4 after the four built-ins.
    file.defaultRow = 1;
    const GatewayImportPlan plan = planImport(list, file, true);
    ASSERT_EQ(plan.added.size(), 1u);
    EXPECT_TRUE(changesList(plan, list));

    // The copy gets one extra gateway, so it no longer matches the list the plan was made from.
    CurrentList other = list;
    other.append(testing::gateway("x.example", "8", "X"));
    EXPECT_THROW(applyImport(plan, other), std::invalid_argument);
    // The refused apply leaves the copy at 5, the four built-ins plus its own append.
    EXPECT_EQ(other.count(), 5);

    applyImport(plan, list);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.defaultIndex(), 4);
    // Both addresses are now present, so a fresh plan from the same file changes nothing.
    EXPECT_FALSE(changesList(planImport(list, file, true), list)) << "a second import adds nothing";
}

} // namespace
} // namespace vellicor
