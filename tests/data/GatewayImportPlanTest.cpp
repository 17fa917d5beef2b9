/*
 * Drives planGatewayImport, which merges gateway records read from a file into the current table
 * and reports the outcome. It lists the records added, those skipped with a reason, and those left
 * out for lack of room, along with the new row count and default index. It also says whether the
 * file's chosen default could be honoured. Addresses compare whole and ignore ASCII case, but a
 * GBK double-byte character only matches itself. The list stops at kMaxCurrentGateways, and the
 * file's default follows its gateway to the row where it ends up.
 */
#include "data/GatewayImportPlan.h"

#include "GatewayFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellicor {
namespace {

using testing::gateway;
using testing::numberedGateways;

std::vector<std::string> addressesOf(const std::vector<CurrentGateway>& records) {
    std::vector<std::string> addresses;
    for (const CurrentGateway& rec : records)
        addresses.push_back(rec.Address.str());
    return addresses;
}

// Every record gets the same time zone and name, so only the address decides how it is planned.
std::vector<CurrentGateway> fileOf(const std::vector<std::string>& addresses) {
    std::vector<CurrentGateway> records;
    for (const std::string& address : addresses)
        records.push_back(gateway(address, "8", "From file"));
    return records;
}

TEST(GatewayImportPlan, AddsNewAddressesAndSaysWhyOthersAreSkipped) {
    CurrentGatewayTable table{};
    table[0] = gateway("11.2.3.45", "8", "Eleven");
    table[1] = gateway("Server.Example.NET", "8", "Server");
    table[2] = gateway("\xD6\x41.cn", "8", "GBK A"); // trail byte 0x41 looks like 'A'
    const std::vector<CurrentGateway> file = fileOf({
        "1.2.3.4",            // not 11.2.3.45: whole addresses compare
        "server.example.net", // in the list, letters in another case
        "new.example.net",
        "NEW.example.net", // the file's own duplicate
        "",                // no address
        "\xD6\x61.cn",     // another character than D6 41
        "\xD6\x41.CN",     // the same character, ".CN" in capitals
    });
    // Three rows in use, default index 1, no file default and not asked to take one, so the
    // default stays 1.
    const GatewayImportPlan plan = planGatewayImport(table, 3, 1, file, std::nullopt, false);
    EXPECT_EQ(addressesOf(plan.added),
              (std::vector<std::string>{"1.2.3.4", "new.example.net", "\xD6\x61.cn"}));
    // Skipped records keep the file's order, which the loop below relies on when matching them by
    // position.
    ASSERT_EQ(plan.skipped.size(), 4u);
    const struct {
        std::string address;
        ImportSkipReason reason;
    } skipped[] = {
        {"server.example.net", ImportSkipReason::AlreadyInList},
        {"NEW.example.net", ImportSkipReason::DuplicateInFile},
        {"", ImportSkipReason::NoAddress},
        {"\xD6\x41.CN", ImportSkipReason::AlreadyInList},
    };
    for (std::size_t i = 0; i < plan.skipped.size(); ++i) {
        EXPECT_EQ(plan.skipped[i].gateway.Address.str(), skipped[i].address) << i;
        EXPECT_EQ(plan.skipped[i].reason, skipped[i].reason) << i;
    }
    EXPECT_TRUE(plan.leftOut.empty());
    // Three rows already present plus three added gives six.
    EXPECT_EQ(plan.rowCount, 6);
    EXPECT_EQ(plan.defaultIndex, 1);
    EXPECT_FALSE(plan.fileDefaultUnavailable);
}

TEST(GatewayImportPlan, StopsAtTheLimitAndListsWhatIsLeftOut) {
    const CurrentGatewayTable table = numberedGateways(97);
    const std::vector<CurrentGateway> file =
        fileOf({"gw5.example.net", "a.example", "b.example", "c.example", "d.example"});
    // 97 rows leave room for two: gw5 is skipped as already present, a and b take rows 97 and 98,
    // and c and d are left out, which brings the count to the limit of 99.
    const GatewayImportPlan plan = planGatewayImport(table, 97, 0, file, std::nullopt, false);
    EXPECT_EQ(addressesOf(plan.added), (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(addressesOf(plan.leftOut), (std::vector<std::string>{"c.example", "d.example"}));
    EXPECT_EQ(plan.skipped.size(), 1u);
    EXPECT_EQ(plan.rowCount, kMaxCurrentGateways);

    // A list already at (or, read from the registry, past) the limit takes nothing.
    for (int rows : {99, 100}) {
        // File default 0 names x.example, which is left out, so taking it is reported as
        // unavailable; a row count of 100 is accepted here even though it is past the limit.
        const GatewayImportPlan full =
            planGatewayImport(numberedGateways(rows), rows, 0, fileOf({"x.example"}), 0, true);
        EXPECT_TRUE(full.added.empty());
        EXPECT_EQ(full.leftOut.size(), 1u);
        EXPECT_EQ(full.rowCount, rows);
        EXPECT_TRUE(full.fileDefaultUnavailable);
    }
}

TEST(GatewayImportPlan, FileDefaultPointsAtItsGatewayWhereverItLands) {
    const CurrentGatewayTable table = numberedGateways(4); // gw0..gw3.example.net
    // File positions 0 to 4: a goes to row 4, GW2 matches row 2 despite its case, b goes to row 5,
    // the second a repeats row 4, and the empty address is skipped.
    const std::vector<CurrentGateway> file =
        fileOf({"a.example", "GW2.example.net", "b.example", "a.example", ""});
    const struct {
        const char* what;
        std::optional<int> fileDefault;
        bool take;
        int defaultIndex;
        bool unavailable;
    } cases[] = {
        {"not asked", 0, false, 3, false},
        {"added gateway", 2, true, 5, false},
        {"already in the list", 1, true, 2, false},
        {"duplicate in the file", 3, true, 4, false},
        {"no address", 4, true, 3, true},
        {"names no gateway", std::nullopt, true, 3, true},
        {"index past the file", 7, true, 3, true},
    };
    // Wherever the file default cannot be used, the current default 3 stays and unavailable is
    // set.
    for (const auto& c : cases) {
        const GatewayImportPlan plan = planGatewayImport(table, 4, 3, file, c.fileDefault, c.take);
        EXPECT_EQ(plan.defaultIndex, c.defaultIndex) << c.what;
        EXPECT_EQ(plan.fileDefaultUnavailable, c.unavailable) << c.what;
    }
}

TEST(GatewayImportPlan, FileDefaultLeftOutForTheLimitKeepsTheDefault) {
    const CurrentGatewayTable table = numberedGateways(98);
    // 98 rows leave room for one: a lands at row 98, and b, the file default at index 1, is left
    // out, so the default of 7 stands.
    const GatewayImportPlan plan =
        planGatewayImport(table, 98, 7, fileOf({"a.example", "b.example"}), 1, true);
    EXPECT_EQ(plan.defaultIndex, 7);
    EXPECT_TRUE(plan.fileDefaultUnavailable);
}

TEST(GatewayImportPlan, RowCountOutsideTheTableIsRefused) {
    const CurrentGatewayTable table{};
    EXPECT_THROW(planGatewayImport(table, -1, 0, {}, std::nullopt, false), std::invalid_argument);
    // The loop above accepts 100, so accepted counts run from 0 to 100, while -1 and 101 are
    // refused.
    EXPECT_THROW(planGatewayImport(table, 101, 0, {}, std::nullopt, false), std::invalid_argument);
}

} // namespace
} // namespace vellicor
