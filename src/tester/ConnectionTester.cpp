/*
 * Runs one ConnectionTestWorker per row and applies each outcome on the UI thread. createTest
 * makes the workers, launch starts them from a helper thread, and every worker posts its outcome
 * through the Poster to applyOutcome, tagged with an id that only grows. testWorkers_ holds each
 * row's latest test and superseded_ holds older ones whose threads still run; applyOutcome finds
 * the worker in either, joins it and writes the result only for a latest test. The shared Link
 * lets a queued outcome see whether the tester still lives, and shutdown clears it. activeTests_
 * counts only workers marked counted, and testsEnded fires when it drops to zero.
 */
#include "tester/ConnectionTester.h"

#include "data/CurrentList.h"
#include "tester/TestTexts.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vellicor {

// Every posted sink holds a copy of the shared pointer, so the Link outlives the tester, and
// shutdown nulls its pointer.
struct ConnectionTester::Link {
    ConnectionTester* tester;
};

ConnectionTester::ConnectionTester(CurrentList& list, TestResultView& view, Poster post)
    : ConnectionTester(
          list.records(),
          [&list](int row, const std::string& note) { list.setTestResult(row, note); }, view,
          std::move(post)) {}

ConnectionTester::ConnectionTester(CurrentGatewayTable& gateways, TestResultView& view, Poster post)
    : ConnectionTester(
          gateways,
          [&gateways](int row, const std::string& note) {
              // The note goes straight into the table's Note field.
              gateways[static_cast<std::size_t>(row)].Note.assign(note);
          },
          view, std::move(post)) {}

ConnectionTester::ConnectionTester(const CurrentGatewayTable& gateways, NoteWriter writeNote,
                                   TestResultView& view, Poster post)
    : gateways_(gateways), writeNote_(std::move(writeNote)), view_(view), post_(std::move(post)),
      link_(std::make_shared<Link>(Link{this})) {}

ConnectionTester::~ConnectionTester() {
    shutdown();
}

int ConnectionTester::startTests(const std::vector<int>& rows, int timeOutMs) {
    // shutdown cleared the Link, so an outcome would find no tester.
    if (!link_->tester)
        return 0; // shut down: no outcome would be applied
    std::vector<ConnectionTestWorker*> created;
    try {
        for (const int row : rows)
            if (ConnectionTestWorker* worker = createTest(row, timeOutMs))
                created.push_back(worker);
    } catch (...) {
        launch(created); // the rows already shown as connecting get their outcome
        throw;
    }
    launch(created);
    return static_cast<int>(created.size());
}

ConnectionTestWorker* ConnectionTester::createTest(int row, int timeOutMs) {
    // Rows past the view or past the table's capacity are skipped.
    if (row < 0 || row >= std::min(view_.rowCount(), kCurrentCapacity))
        return nullptr;
    Worker& place = testWorkers_[row];
    // A test running since the last stop is not restarted; a stopped row (counted false) may be
    // tested again.
    if (place.counted)
        return nullptr;

    // Ids start at 1 and only grow, so an older worker of the same row never matches a newer one.
    const std::uint64_t id = nextWorkerId_;
    auto worker = std::make_unique<ConnectionTestWorker>(
        static_cast<std::uint8_t>(row), gateways_[row].Address.str(), timeOutMs, post_,
        [link = link_, id](const TestOutcome& outcome) {
            if (link->tester)
                link->tester->applyOutcome(id, outcome);
        });
    ++nextWorkerId_;
    if (place.thread)
        superseded_.push_back(std::move(place));
    place = Worker{std::move(worker), id, true};
    view_.setResultCell(row, std::string(kConnectingCell));
    ++activeTests_;
    return place.thread.get();
}

// Creating a thread per row costs the UI thread a few milliseconds for a full
// list; one launcher thread creates them instead, all in one go.
void ConnectionTester::launch(const std::vector<ConnectionTestWorker*>& workers) {
    if (workers.empty())
        return;
    // Assigning to a joinable std::thread calls std::terminate, so the previous launcher is joined
    // first.
    finishLaunch();
    try {
        launcher_ = std::thread([workers] {
            for (ConnectionTestWorker* worker : workers)
                worker->start();
        });
    } catch (const std::system_error&) {
        // When no launcher thread can be made, the workers are started on the calling thread.
        for (ConnectionTestWorker* worker : workers)
            worker->start();
    }
}

void ConnectionTester::finishLaunch() {
    if (launcher_.joinable())
        launcher_.join();
}

void ConnectionTester::stopTests() {
    // Workers are only aborted and stay in place, so their late outcomes still find them.
    activeTests_ = 0;
    for (Worker& worker : testWorkers_) {
        if (worker.counted)
            worker.thread->abort();
        // Cleared so a late outcome does not lower the count of tests started afterwards.
        worker.counted = false;
    }
}

void ConnectionTester::currentListReplaced() {
    stopTests();
    // Moved aside so takeWorker reports them as superseded and no result is written to the new
    // list.
    for (Worker& worker : testWorkers_)
        if (worker.thread)
            superseded_.push_back(std::move(worker));
}

void ConnectionTester::shutdown() {
    // Cleared first, so outcomes already queued are ignored.
    link_->tester = nullptr;
    activeTests_ = 0;
    for (Worker& worker : testWorkers_)
        if (worker.thread)
            worker.thread->abort();
    for (Worker& worker : superseded_)
        worker.thread->abort();
    // The launcher holds raw pointers to the workers, so it must finish before they are destroyed.
    finishLaunch();
    // Each worker's destructor aborts it and joins its thread.
    for (Worker& worker : testWorkers_)
        worker = Worker{};
    superseded_.clear();
}

ConnectionTester::Worker ConnectionTester::takeWorker(std::uint64_t workerId, bool& superseded) {
    for (Worker& place : testWorkers_) {
        if (place.thread && place.id == workerId) {
            superseded = false;
            return std::exchange(place, Worker{});
        }
    }
    const auto found = std::find_if(superseded_.begin(), superseded_.end(),
                                    [&](const Worker& w) { return w.id == workerId; });
    // Set even when nothing is found; the caller checks the thread pointer instead.
    superseded = true;
    if (found == superseded_.end())
        return Worker{};
    Worker worker = std::move(*found);
    superseded_.erase(found);
    return worker;
}

void ConnectionTester::applyOutcome(std::uint64_t workerId, const TestOutcome& outcome) {
    bool superseded = false;
    Worker worker = takeWorker(workerId, superseded);
    if (!worker.thread)
        return;
    // Posting is the worker's last step, so this join does not wait long.
    worker.thread->join();
    if (!superseded)
        writeResult(worker, outcome);
    // The activeTests_ > 0 check keeps the unsigned count from wrapping below zero.
    if (worker.counted && activeTests_ > 0 && --activeTests_ == 0)
        view_.testsEnded();
}

void ConnectionTester::writeResult(const Worker& worker, const TestOutcome& outcome) {
    const int row = worker.thread->row();
    // The row may have been deleted or given another Address since the test started; its result is
    // then dropped.
    if (row >= view_.rowCount() || gateways_[row].Address.view() != worker.thread->address())
        return;
    // A stopped (uncounted) test still writes a connect time, but on failure it only empties the
    // cell.
    if (outcome.kind == TestOutcome::Kind::Connected || worker.counted) {
        const ResultTexts texts = resultTexts(outcome);
        view_.setResultCell(row, texts.cell);
        view_.outcomeShown(row, outcome);
        writeNote_(row, texts.note);
    } else {
        view_.setResultCell(row, std::string());
    }
}

} // namespace vellicor
