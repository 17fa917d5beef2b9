/*
 * Checks how the row choosers pick rows from the Note texts and the row count: untested rows have
 * an empty Note, and not-connected rows are the untested ones plus those whose Note does not begin
 * with a digit.
 */
#include "tester/TestRowChoice.h"
#include "tester/TestTexts.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using Rows = std::vector<int>;

CurrentGatewayTable tableWithNotes(const std::vector<std::string_view>& notes) {
    CurrentGatewayTable table{};
    for (std::size_t i = 0; i < notes.size(); ++i)
        table[i].Note.assign(notes[i]);
    return table;
}

TEST(TestRowChoiceTest, UntestedAndNotConnectedFollowTheNote) {
    const std::vector<std::string_view> notes = {
        "",            // 0 untested
        "35ms",        // 1 connected
        kTimedOutNote, // 2
        kFailedNote,   // 3
        "0ms",         // 4 connected, lowest digit
        "9ms",         // 5 connected, highest digit
        "x1ms",        // 6 does not begin with a digit
        "/",           // 7 just below '0'
        ":",           // 8 just above '9'
        "",            // 9 untested
    };
    const CurrentGatewayTable table = tableWithNotes(notes);

    EXPECT_EQ(untestedRows(table, 10), (Rows{0, 9}));
    // Of these ten rows, 1, 4 and 5 begin with a digit, so they are the only ones left out.
    EXPECT_EQ(notConnectedRows(table, 10), (Rows{0, 2, 3, 6, 7, 8, 9}));
    // Records beyond the row count are not rows, whatever they hold.
    EXPECT_EQ(untestedRows(table, 5), (Rows{0}));
    // With a count of 5, only rows 0 to 4 count: row 0 is untested, and rows 2 and 3 did not
    // connect.
    EXPECT_EQ(notConnectedRows(table, 5), (Rows{0, 2, 3}));
}

TEST(TestRowChoiceTest, AllRowsAndSelectionStayWithinTheList) {
    EXPECT_EQ(allTestRows(0), Rows{});
    EXPECT_EQ(allTestRows(3), (Rows{0, 1, 2}));
    EXPECT_EQ(allTestRows(kCurrentCapacity + 5).size(), std::size_t(kCurrentCapacity));
    // -1 and 7 fall outside the five rows, the second 4 is dropped, and the rest come back in
    // ascending order, giving {1, 2, 4}.
    EXPECT_EQ(selectedTestRows({4, 1, 4, -1, 7, 2}, 5), (Rows{1, 2, 4}));
    EXPECT_EQ(selectedTestRows({}, 5), Rows{});
}

TEST(TestRowChoiceTest, EmptyListGivesNoRows) {
    const CurrentGatewayTable table{};
    EXPECT_TRUE(untestedRows(table, 0).empty());
    EXPECT_TRUE(notConnectedRows(table, 0).empty());
}

} // namespace
} // namespace vellicor
