/*
 * Tests StoredValuesUndo, which records each registry value stored before a refusal along with
 * what it held before. On undo it hands every record to a put-back callback, last stored first.
 * The first test checks how a stored value is matched by root key, key path and name. The second
 * makes some put-backs throw and checks the combined error the undo returns, including which
 * values remain written.
 */
#include "platform/registry/StoredValuesUndo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vellicor {
namespace {

// Every value in these tests sits under this one key; only the matching test varies it.
const std::u16string kKey = u"Software\\Battle.net\\Configuration";

RegistryValuePath valueNamed(std::u16string name, RootKey root = RootKey::CurrentUser) {
    return {root, kKey, std::move(name)};
}

// A binary value, used as the earlier data of a stored value.
RegistryValue bytes(std::u16string name, std::string data) {
    return {std::move(name), RegBinary, std::move(data)};
}

TEST(StoredValuesUndoTest, AValueIsKnownByItsRootKeyAndNameInAnyCase) {
    StoredValuesUndo undo;
    undo.stored(valueNamed(u"Diablo II Battle.net Gateways"), std::nullopt);
    // Key path and name match whatever their letter case.
    EXPECT_TRUE(undo.knows({RootKey::CurrentUser, u"software\\BATTLE.NET\\configuration",
                            u"diablo ii battle.net gateways"}));
    // A different root, another name or a subkey each make it a different value.
    EXPECT_FALSE(undo.knows(valueNamed(u"Diablo II Battle.net Gateways", RootKey::LocalMachine)));
    EXPECT_FALSE(undo.knows(valueNamed(u"Battle.net Gateways")));
    EXPECT_FALSE(
        undo.knows({RootKey::CurrentUser, kKey + u"\\Sub", u"Diablo II Battle.net Gateways"}));
}

// Three values stored before a refusal: one that held data, one that did not exist, one more
// that held data. Each case refuses the put-back of some of them.
struct UndoCase {
    const char* what;
    std::set<std::u16string> refusedPutBacks;
    std::vector<std::u16string> leftWritten;
};

TEST(StoredValuesUndoTest, ARefusalPutsBackTheStoredValuesLastFirstAndNamesThoseThatStay) {
    const UndoCase cases[] = {
        {"every value goes back", {}, {}},
        {"one stays", {u"Added"}, {u"Added"}},
        {"two stay, named in the order stored", {u"Third", u"First"}, {u"First", u"Third"}},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.what);
        StoredValuesUndo undo;
        undo.stored(valueNamed(u"First"), bytes(u"First", "old 1"));
        undo.stored(valueNamed(u"Added"), std::nullopt);
        undo.stored(valueNamed(u"Third"), bytes(u"Third", "old 3"));

        // Every put-back the callback receives, in the order tried, with the earlier data it was
        // given.
        std::vector<std::pair<std::u16string, StoredValuesUndo::Before>> putBack;
        const RegistryError refusal(RegistryRefusal::SetDataFailed, "第四个值被拒绝");
        // A throwing put-back does not stop the undo: the callback is still called for each later
        // value.
        const RegistryError error = undo.undo(
            refusal, [&](const RegistryValuePath& value, const StoredValuesUndo::Before& before) {
                putBack.emplace_back(value.name, before);
                if (c.refusedPutBacks.count(value.name) > 0)
                    throw RegistryError(RegistryRefusal::SetDataFailed,
                                        "无法写回 " +
                                            std::string(value.name.begin(), value.name.end()));
            });

        // Third was stored last, so it goes back first; Added had no earlier data and gets
        // nullopt.
        const std::vector<std::pair<std::u16string, StoredValuesUndo::Before>> expected{
            {u"Third", bytes(u"Third", "old 3")},
            {u"Added", std::nullopt},
            {u"First", bytes(u"First", "old 1")}};
        EXPECT_EQ(putBack, expected) << "every value is tried, the last stored first";
        EXPECT_EQ(error.kind(), RegistryErrorKind::SetDataFailed);
        std::vector<std::u16string> left;
        for (const RegistryValuePath& value : error.leftWritten())
            left.push_back(value.name);
        // Refused values are listed in storing order, not the order tried: refusing Third and then
        // First gives First, Third.
        EXPECT_EQ(left, c.leftWritten);
        if (c.leftWritten.empty()) {
            // With nothing left written, the refusal's reason comes through unchanged.
            EXPECT_EQ(error.reason(), refusal.reason());
        } else {
            // rfind at 0 checks that the reason starts with the refusal's own text; the refused
            // put-back's message must also appear somewhere in it.
            EXPECT_EQ(error.reason().rfind(refusal.reason(), 0), 0u) << error.reason();
            const std::string firstLeft(c.leftWritten.front().begin(), c.leftWritten.front().end());
            EXPECT_NE(error.reason().find("无法写回 " + firstLeft), std::string::npos)
                << error.reason();
        }
    }
}

} // namespace
} // namespace vellicor
