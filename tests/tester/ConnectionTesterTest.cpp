#include "tester/ConnectionTester.h"
#include "tester/TestRowChoice.h"
#include "tester/TestTexts.h"

#include "FakeTesterView.h"
#include "LoopbackPeer.h"
#include "QueuedPoster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace vellicor {
namespace {

using testing::FakeTesterView;
using testing::LoopbackPeer;
using testing::QueuedPoster;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Rows = std::vector<int>;

// Milliseconds as the result column shows them: digits, then "ms". (GoogleTest's regular
// expressions are POSIX ones on Linux and its own simple ones on Windows.)
MATCHER(IsConnectTime, "is a connect time in milliseconds") {
    const std::string text = arg;
    return text.size() > 2 && text.ends_with("ms") &&
           text.find_first_not_of("0123456789") == text.size() - 2;
}

// Each test listens on addresses of its own, so tests may run side by side.
class ConnectionTesterTest : public ::testing::Test {
protected:
    // Appends a row for address with the given Note, as the list view would show it.
    int addRow(const std::string& address, std::string_view note = {}) {
        const int row = view.rows++;
        gateways[row].Address.assign(address);
        gateways[row].Note.assign(note);
        view.cells[row] = std::string(note);
        return row;
    }
    std::string note(int row) const { return gateways[row].Note.str(); }
    // Runs posted outcomes until the last test has ended.
    bool drainUntilEnded(milliseconds timeout = milliseconds(5000)) {
        return poster.drainUntil([this] { return tester.activeTests() == 0; }, timeout);
    }
    bool drainUntilWrites(std::size_t count, milliseconds timeout = milliseconds(5000)) {
        return poster.drainUntil([&] { return view.writes.size() >= count; }, timeout);
    }

    QueuedPoster poster; // outlives the tester, as the UI's event queue does
    CurrentGatewayTable gateways{};
    FakeTesterView view;
    ConnectionTester tester{gateways, view, poster.poster()};
};

TEST_F(ConnectionTesterTest, MixedPassThenRetestUntestedAndNotConnected) {
    LoopbackPeer answering("127.0.0.20", kGatewayPort, LoopbackPeer::Mode::Answering);
    LoopbackPeer refusing("127.0.0.21", kGatewayPort, LoopbackPeer::Mode::Refusing);
    LoopbackPeer dropping("127.0.0.22", kGatewayPort, LoopbackPeer::Mode::Dropping);
    addRow("127.0.0.20");
    addRow("127.0.0.21");
    addRow("127.0.0.22");

    const auto started = Clock::now();
    ASSERT_EQ(tester.startTests(allTestRows(view.rows), 1000), 3);
    EXPECT_EQ(tester.activeTests(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(view.cells[row], kConnectingCell);
        EXPECT_EQ(note(row), "");
    }
    ASSERT_TRUE(drainUntilEnded());

    EXPECT_THAT(view.cells[0], IsConnectTime());
    EXPECT_EQ(note(0), view.cells[0]);
    EXPECT_EQ(view.cells[1], kFailedCell);
    EXPECT_EQ(note(1), kFailedNote);
    EXPECT_LT(view.lastWrite(1)->at - started, milliseconds(500)); // refused well before 1 s
    EXPECT_EQ(view.cells[2], kTimedOutCell);
    EXPECT_EQ(note(2), kTimedOutNote);
    EXPECT_GE(view.lastWrite(2)->at - started, milliseconds(1000));
    EXPECT_LT(view.lastWrite(2)->at - started, milliseconds(2500));
    EXPECT_EQ(view.endedCalls, 1);

    // A gateway added since then is the only untested one; not connected adds the two failures.
    addRow("127.0.0.20");
    EXPECT_EQ(untestedRows(gateways, view.rows), (Rows{3}));
    EXPECT_EQ(notConnectedRows(gateways, view.rows), (Rows{1, 2, 3}));

    const std::string connectedNote = note(0);
    view.writes.clear();
    ASSERT_EQ(tester.startTests(notConnectedRows(gateways, view.rows), 1000), 3);
    EXPECT_EQ(view.lastWrite(0), nullptr);
    ASSERT_TRUE(drainUntilEnded());
    EXPECT_EQ(view.lastWrite(0), nullptr);
    EXPECT_EQ(note(0), connectedNote);
    EXPECT_THAT(note(3), IsConnectTime());
    EXPECT_EQ(view.endedCalls, 2);
}

TEST_F(ConnectionTesterTest, UnresolvableNameCannotConnect) {
    addRow("gateway.invalid");
    // A generous time-out: a slow name service must still end as a failure.
    ASSERT_EQ(tester.startTests({0}, 15000), 1);
    ASSERT_TRUE(drainUntilEnded(milliseconds(15000)));
    EXPECT_EQ(view.cells[0], kFailedCell);
    EXPECT_EQ(note(0), kFailedNote);
}

TEST_F(ConnectionTesterTest, StopEmptiesCellsAndKeepsNotes) {
    LoopbackPeer dropping("127.0.0.30", kGatewayPort, LoopbackPeer::Mode::Dropping);
    addRow("127.0.0.30");
    addRow("127.0.0.30", "35ms");
    addRow("127.0.0.30", kTimedOutNote);
    ASSERT_EQ(tester.startTests(allTestRows(view.rows), 10000), 3);
    poster.drainFor(milliseconds(100)); // the connects are pending

    const auto stopped = Clock::now();
    tester.stopTests();
    EXPECT_EQ(tester.activeTests(), 0);
    ASSERT_TRUE(drainUntilWrites(6, milliseconds(2000)));

    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(view.cells[row], "") << row;
        EXPECT_LT(view.lastWrite(row)->at - stopped, milliseconds(1000)) << row;
    }
    EXPECT_EQ(note(0), "");
    EXPECT_EQ(note(1), "35ms");
    EXPECT_EQ(note(2), kTimedOutNote);
    EXPECT_EQ(view.endedCalls, 0); // the caller updates the command states after a stop
}

TEST_F(ConnectionTesterTest, LateOutcomesOfStoppedTestsLeaveNewTestsAlone) {
    LoopbackPeer dropping("127.0.0.31", kGatewayPort, LoopbackPeer::Mode::Dropping);
    addRow("127.0.0.31");
    addRow("127.0.0.31");
    ASSERT_EQ(tester.startTests({0, 1}, 10000), 2);
    tester.stopTests();
    // Tested again before the aborted workers' outcomes were applied.
    ASSERT_EQ(tester.startTests({0, 1}, 1000), 2);
    ASSERT_TRUE(poster.waitForQueued(2, milliseconds(1000)));
    poster.drainFor(milliseconds(300));

    EXPECT_EQ(tester.activeTests(), 2);
    EXPECT_EQ(view.cells[0], kConnectingCell);
    EXPECT_EQ(view.cells[1], kConnectingCell);
    EXPECT_EQ(view.endedCalls, 0);

    ASSERT_TRUE(drainUntilEnded());
    EXPECT_EQ(view.cells[0], kTimedOutCell);
    EXPECT_EQ(view.cells[1], kTimedOutCell);
    EXPECT_EQ(view.endedCalls, 1);
}

TEST_F(ConnectionTesterTest, RowStillTestingIsNotStartedAgain) {
    LoopbackPeer dropping("127.0.0.32", kGatewayPort, LoopbackPeer::Mode::Dropping);
    addRow("127.0.0.32");
    addRow("127.0.0.32");
    ASSERT_EQ(tester.startTests({0}, 10000), 1);
    EXPECT_EQ(tester.startTests({0, 1}, 10000), 1);
    EXPECT_EQ(tester.activeTests(), 2);
    tester.stopTests();
    ASSERT_TRUE(drainUntilWrites(4, milliseconds(2000))); // two starts, two emptied cells
}

TEST_F(ConnectionTesterTest, OutcomesOfTheOldListNeverReachTheNewOne) {
    LoopbackPeer answering("127.0.0.33", kGatewayPort, LoopbackPeer::Mode::Answering);
    LoopbackPeer dropping("127.0.0.34", kGatewayPort, LoopbackPeer::Mode::Dropping);
    addRow("127.0.0.33");
    addRow("127.0.0.34");
    ASSERT_EQ(tester.startTests(allTestRows(view.rows), 10000), 2);
    ASSERT_TRUE(poster.waitForQueued(1, milliseconds(2000))); // the connect time is on its way

    // Game switch: the new list happens to hold the same gateways in the same rows.
    tester.currentListReplaced();
    EXPECT_EQ(tester.activeTests(), 0);
    view.writes.clear();
    gateways = CurrentGatewayTable{};
    view.rows = 0;
    addRow("127.0.0.33");
    addRow("127.0.0.34");
    poster.drainFor(milliseconds(500));

    EXPECT_TRUE(view.writes.empty());
    EXPECT_EQ(note(0), "");
    EXPECT_EQ(note(1), "");
    EXPECT_EQ(view.endedCalls, 0);

    // The new list tests normally, its rows not blocked by the old workers.
    ASSERT_EQ(tester.startTests({0}, 1000), 1);
    ASSERT_TRUE(drainUntilEnded());
    EXPECT_THAT(note(0), IsConnectTime());
}

// A stopped test that still connected writes its time, but only to its own gateway.
struct AfterStopCase {
    const char* name;
    const char* address; // one per case, so the cases may run side by side
    void (*change)(CurrentGatewayTable&, FakeTesterView&);
    bool written;
};

void PrintTo(const AfterStopCase& c, std::ostream* os) {
    *os << c.name;
}

class ConnectionTesterAfterStopTest : public ConnectionTesterTest,
                                      public ::testing::WithParamInterface<AfterStopCase> {};

TEST_P(ConnectionTesterAfterStopTest, ConnectTimeGoesOnlyToTheTestedGateway) {
    LoopbackPeer answering(GetParam().address, kGatewayPort, LoopbackPeer::Mode::Answering);
    addRow(GetParam().address);
    ASSERT_EQ(tester.startTests({0}, 10000), 1);
    ASSERT_TRUE(poster.waitForQueued(1, milliseconds(2000)));
    tester.stopTests();
    GetParam().change(gateways, view);
    view.writes.clear();
    poster.drainFor(milliseconds(200));

    if (GetParam().written) {
        EXPECT_THAT(view.cells[0], IsConnectTime());
        EXPECT_EQ(note(0), view.cells[0]);
    } else {
        EXPECT_TRUE(view.writes.empty());
        EXPECT_EQ(note(0), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    RowChanges, ConnectionTesterAfterStopTest,
    ::testing::Values(AfterStopCase{"Unchanged", "127.0.0.35",
                                    [](CurrentGatewayTable&, FakeTesterView&) {}, true},
                      AfterStopCase{"AddressEdited", "127.0.0.37",
                                    [](CurrentGatewayTable& g, FakeTesterView&) {
                                        g[0].Address.assign("10.1.1.1");
                                    },
                                    false},
                      AfterStopCase{"RowDeleted", "127.0.0.38",
                                    [](CurrentGatewayTable&, FakeTesterView& v) { v.rows = 0; },
                                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTesterTest, EmptyListStartsNothing) {
    EXPECT_EQ(tester.startTests(allTestRows(view.rows), 1000), 0);
    EXPECT_EQ(tester.activeTests(), 0);
    EXPECT_TRUE(view.writes.empty());
}

TEST(ConnectionTesterExitTest, ExitAbortsAtOnceAndAppliesNothingAfterwards) {
    LoopbackPeer dropping("127.0.0.36", kGatewayPort, LoopbackPeer::Mode::Dropping);
    QueuedPoster poster;
    CurrentGatewayTable gateways{};
    FakeTesterView view;
    view.rows = 3;
    for (int row = 0; row < view.rows; ++row)
        gateways[row].Address.assign("127.0.0.36");
    gateways[1].Note.assign("35ms");

    std::optional<ConnectionTester> tester(std::in_place, gateways, view, poster.poster());
    ASSERT_EQ(tester->startTests({0, 1, 2}, 10000), 3);
    poster.drainFor(milliseconds(100));
    const std::size_t writesBefore = view.writes.size();

    const auto exiting = Clock::now();
    tester->shutdown();
    EXPECT_LT(Clock::now() - exiting, milliseconds(1000));
    EXPECT_EQ(tester->startTests({0}, 1000), 0);
    tester.reset();
    ASSERT_TRUE(poster.waitForQueued(3, milliseconds(1000))); // the aborted workers' outcomes
    poster.drainFor(milliseconds(100));

    EXPECT_EQ(view.writes.size(), writesBefore);
    EXPECT_EQ(gateways[1].Note.str(), "35ms");
    EXPECT_EQ(view.endedCalls, 0);
}

} // namespace
} // namespace vellicor
