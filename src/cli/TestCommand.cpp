/*
 * Carries out the test command. For each chosen game it reads the stored list and creates a
 * ResultColumn, which the ConnectionTester reports to. All testers are started before waiting.
 * Their updates arrive through post into a CallQueue, which runs them until the shared running
 * counter drops back to zero. Each tester that started tests adds one to running, and each
 * column's testsEnded takes one away. The results are then printed, and a CliFailure is thrown
 * when no row connected, so the exit status tells a script whether any gateway works.
 */
#include "cli/TestCommand.h"

#include "cli/CallQueue.h"
#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/StoredListReader.h"
#include "data/ProgramSettingsTable.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Gbk.h"
#include "tester/ConnectionTester.h"
#include "tester/TestResultView.h"
#include "tester/TestRowChoice.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace vellicor {

namespace {

// The window keeps its time-out among its settings; one it could not read is the default.
int storedTimeOut(Registry& registry) {
    // Only RegistryError falls back to the default; other exceptions leave the command.
    try {
        return readSetting(registry, Setting::ConnectionTimeOut).number;
    } catch (const RegistryError&) {
        return defaultNumber(Setting::ConnectionTimeOut);
    }
}

// The result column of one game's list.
class ResultColumn final : public TestResultView {
public:
    // Keeps one cell text and one optional outcome per row. running refers to the counter in
    // testGateways, which therefore must outlive the column.
    ResultColumn(int rows, int& running)
        : cells_(static_cast<std::size_t>(rows)), outcomes_(static_cast<std::size_t>(rows)),
          running_(running) {}
    int rowCount() const override { return static_cast<int>(cells_.size()); }
    void setResultCell(int row, const std::string& text) override {
        cells_.at(static_cast<std::size_t>(row)) = text;
    }
    void outcomeShown(int row, const TestOutcome& outcome) override {
        outcomes_.at(static_cast<std::size_t>(row)) = outcome;
    }
    // Each tester's end lowers the shared counter; runUntil stops once it reaches zero.
    void testsEnded() override { --running_; }
    const std::string& cell(int row) const { return cells_.at(static_cast<std::size_t>(row)); }
    const std::optional<TestOutcome>& outcome(int row) const {
        return outcomes_.at(static_cast<std::size_t>(row));
    }

private:
    std::vector<std::string> cells_;
    std::vector<std::optional<TestOutcome>> outcomes_;
    int& running_;
};

// The word a script reads, and the words a reader reads after the window's cell text.
const char* resultWord(const std::optional<TestOutcome>& outcome) {
    // A row with no outcome is treated as failed. A Failed outcome of kind Other falls through
    // both switches to the same "failed".
    if (!outcome)
        return "failed";
    switch (outcome->kind) {
    case TestOutcome::Kind::Connected:
        return "connected";
    case TestOutcome::Kind::TimedOut:
        return "timedOut";
    case TestOutcome::Kind::Failed:
        break;
    }
    switch (outcome->failure) {
    case TestOutcome::Failure::Refused:
        return "refused";
    case TestOutcome::Failure::NameNotFound:
        return "nameNotFound";
    case TestOutcome::Failure::Other:
        break;
    }
    return "failed";
}

// Only refused and name-not-found failures add text after the cell; every other outcome adds
// nothing.
std::string failureReason(const std::optional<TestOutcome>& outcome) {
    if (!outcome || outcome->kind != TestOutcome::Kind::Failed)
        return {};
    switch (outcome->failure) {
    case TestOutcome::Failure::Refused:
        return "（连接被拒绝）";
    case TestOutcome::Failure::NameNotFound:
        return "（找不到主机名）";
    case TestOutcome::Failure::Other:
        break;
    }
    return {};
}

bool connected(const std::optional<TestOutcome>& outcome) {
    return outcome && outcome->kind == TestOutcome::Kind::Connected;
}

// The column is on the heap so the tester's reference to it stays valid; the records live in the
// vector element itself, which is why the vector is reserved.
struct GameTest {
    StoredListView list;
    std::unique_ptr<ResultColumn> column;
    std::unique_ptr<ConnectionTester> tester;
};

nlohmann::json testedAsJson(const GameTest& test) {
    nlohmann::json gateways = nlohmann::json::array();
    for (int row = 0; row < test.list.count; ++row) {
        const CurrentGateway& gateway = test.list.records[static_cast<std::size_t>(row)];
        // ms is filled only for connected rows and is null otherwise.
        const std::optional<TestOutcome>& outcome = test.column->outcome(row);
        gateways.push_back(
            {{"name", gbkToUtf8(gateway.Name.view())},
             {"timeZone", gbkToUtf8(gateway.TimeZone.view())},
             {"address", gbkToUtf8(gateway.Address.view())},
             {"result", resultWord(outcome)},
             {"ms", connected(outcome) ? nlohmann::json(outcome->elapsedMs) : nlohmann::json()}});
    }
    return {{"game", gameKey(test.list.game)}, {"gateways", gateways}};
}

void printTested(const GameTest& test, std::ostream& out) {
    // An empty list prints only this line, with no gateway rows.
    if (test.list.count == 0)
        out << "# 列表是空的\n";
    for (int row = 0; row < test.list.count; ++row)
        out << gatewayLine(test.list.records[static_cast<std::size_t>(row)]) << '\t'
            << test.column->cell(row) << failureReason(test.column->outcome(row)) << '\n';
}

} // namespace

void testGateways(const CliRequest& request, Registry& registry, CliStreams& io) {
    const int timeOut = storedTimeOut(registry);
    CallQueue outcomes;
    int running = 0;
    // Each update the tester posts is queued and applied only when runUntil runs the queue on this
    // thread.
    const ConnectionTester::Poster post = [&outcomes](std::function<void()> apply) {
        outcomes.post(std::move(apply));
    };
    std::vector<GameTest> tests;
    tests.reserve(request.games.size()); // the testers hold on to their tables
    for (const GameKind game : request.games) {
        GameTest& test = tests.emplace_back();
        test.list = readStoredList(registry, game);
        // The tester counts at most kMaxCurrentGateways rows at once.
        test.list.count = std::min(test.list.count, kMaxCurrentGateways);
        test.column = std::make_unique<ResultColumn>(test.list.count, running);
        test.tester = std::make_unique<ConnectionTester>(test.list.records, *test.column, post);
    }
    // All testers start before any waiting, so the games are tested at the same time. running
    // counts only testers that reported starting at least one test, so runUntil never waits for
    // one that started nothing.
    for (GameTest& test : tests)
        if (test.list.count > 0 &&
            test.tester->startTests(allTestRows(test.list.count), timeOut) > 0)
            ++running;
    // Returns at once when no tester started.
    outcomes.runUntil([&running] { return running == 0; });

    // Scans every game's rows; a single connected row anywhere makes the command succeed.
    bool anyConnected = false;
    for (const GameTest& test : tests)
        for (int row = 0; row < test.list.count; ++row)
            anyConnected = anyConnected || connected(test.column->outcome(row));
    if (request.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const GameTest& test : tests)
            all.push_back(testedAsJson(test));
        // Same rule as list: one game gives a single object, several give an array.
        const nlohmann::json& document = tests.size() == 1 ? all.front() : all;
        io.json << document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        for (std::size_t i = 0; i < tests.size(); ++i) {
            if (tests.size() > 1)
                io.out << (i > 0 ? "\n[" : "[") << gameName(tests[i].list.game) << "]\n";
            printTested(tests[i], io.out);
        }
    }
    // A script asks whether it can play: only a gateway that connects says yes.
    if (!anyConnected) {
        // Both streams are flushed before the throw, so the results already written reach their
        // destination before the exception leaves the command.
        io.out.flush();
        io.json.flush();
        throw CliFailure("没有一个Gateway能连接");
    }
}

} // namespace vellicor
