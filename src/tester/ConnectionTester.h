#pragma once

#include "data/GatewayTables.h"
#include "tester/ConnectionTestWorker.h"
#include "tester/TestResultView.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vellicor {

class CurrentList;

// Runs the connection tests of the current list, one ConnectionTestWorker per row, and
// applies their outcomes on the UI thread: the row's result cell (UTF-8 through
// the view) and the gateway's Note (GBK bytes in the record).
//
// ActiveTests counts the tests whose outcome is awaited. stopTests() sets it to
// 0 and aborts them; their late outcomes still write a connect time, empty the
// cell on a failure, and never lower the count of tests started afterwards.
// An outcome is written only to a row that still holds the tested Address, so
// rows edited, deleted or moved after a stop are left alone.
class ConnectionTester {
public:
    using Poster = ConnectionTestWorker::Poster;

    // The current list's tests, each result written into the list; list, view and post must
    // outlive the tester.
    ConnectionTester(CurrentList& list, TestResultView& view, Poster post);
    // The tests of a table of gateways that is no current list (the command line's).
    ConnectionTester(CurrentGatewayTable& gateways, TestResultView& view, Poster post);
    // shutdown().
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Tests the rows (ascending, as the TestRowChoice functions give them) with a
    // time-out of timeOutMs. A row whose test is still running is not started
    // again. Returns how many tests started; the caller then updates the command
    // states (ConnectionTestsView::updateCommandStates).
    int startTests(const std::vector<int>& rows, int timeOutMs);

    // ActiveTests := 0 and every pending connect aborted. Does not call testsEnded().
    void stopTests();

    // The current list is about to be replaced (game switch, copy to another
    // game): stops the tests, and no outcome of them touches the new list.
    void currentListReplaced();

    // At exit: aborts every test, waits for the threads (which end at once) and
    // applies no outcome after that; no test starts afterwards. The destructor
    // does the same.
    void shutdown();

    std::uint8_t activeTests() const { return activeTests_; }

private:
    struct Worker {
        std::unique_ptr<ConnectionTestWorker> thread;
        std::uint64_t id = 0;
        bool counted = false; // started since the last stop, so in ActiveTests
    };
    struct Link; // lets a posted outcome find this tester while it lives

    ConnectionTestWorker* createTest(int row, int timeOutMs); // nullptr when the row is not tested
    void launch(const std::vector<ConnectionTestWorker*>& workers);
    void finishLaunch();
    void applyOutcome(std::uint64_t workerId, const TestOutcome& outcome);
    void writeResult(const Worker& worker, const TestOutcome& outcome);
    Worker takeWorker(std::uint64_t workerId, bool& superseded);

    using NoteWriter = std::function<void(int row, const std::string& note)>;
    ConnectionTester(const CurrentGatewayTable& gateways, NoteWriter writeNote,
                     TestResultView& view, Poster post);

    const CurrentGatewayTable& gateways_;
    NoteWriter writeNote_;
    TestResultView& view_;
    Poster post_;
    std::uint8_t activeTests_ = 0;
    // TestWorkers: the test of each row whose outcome is awaited.
    std::array<Worker, kCurrentCapacity> testWorkers_;
    // Stopped tests whose row was tested again or whose list was replaced;
    // their outcomes are awaited only to end their threads.
    std::vector<Worker> superseded_;
    std::uint64_t nextWorkerId_ = 1;
    std::thread launcher_; // starts the threads of the last startTests()
    std::shared_ptr<Link> link_;
};

} // namespace vellicor
