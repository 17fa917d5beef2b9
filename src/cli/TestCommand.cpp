#include "cli/TestCommand.h"

#include "cli/CliRequest.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/StoredListReader.h"
#include "data/ProgramSettingsTable.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "tester/ConnectionTester.h"
#include "tester/TestResultView.h"
#include "tester/TestRowChoice.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace vellicor {

namespace {

// The window keeps its time-out among its settings; one it could not read is the default.
int storedTimeOut(Registry& registry) {
    try {
        return readSetting(registry, Setting::ConnectionTimeOut).number;
    } catch (const RegistryError&) {
        return defaultNumber(Setting::ConnectionTimeOut);
    }
}

// The result column of one game's list.
class ResultColumn : public TestResultView {
public:
    ResultColumn(int rows, QEventLoop& loop, int& running)
        : cells_(static_cast<std::size_t>(rows)), loop_(loop), running_(running) {}
    int rowCount() const override { return static_cast<int>(cells_.size()); }
    void setResultCell(int row, const std::string& text) override {
        cells_.at(static_cast<std::size_t>(row)) = text;
    }
    void testsEnded() override {
        if (--running_ == 0)
            loop_.quit();
    }
    const std::string& cell(int row) const { return cells_.at(static_cast<std::size_t>(row)); }

private:
    std::vector<std::string> cells_;
    QEventLoop& loop_;
    int& running_;
};

struct GameTest {
    StoredListView list;
    std::unique_ptr<ResultColumn> column;
    std::unique_ptr<ConnectionTester> tester;
};

} // namespace

void testGateways(const CliRequest& request, Registry& registry, CliStreams& io) {
    const int timeOut = storedTimeOut(registry);
    QEventLoop loop;
    int running = 0;
    const ConnectionTester::Poster post = [](std::function<void()> apply) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(apply),
                                  Qt::QueuedConnection);
    };
    std::vector<GameTest> tests;
    tests.reserve(request.games.size()); // the testers hold on to their tables
    for (const GameKind game : request.games) {
        GameTest& test = tests.emplace_back();
        test.list = readStoredList(registry, game);
        // The tester counts at most kMaxCurrentGateways rows at once.
        test.list.count = std::min(test.list.count, kMaxCurrentGateways);
        test.column = std::make_unique<ResultColumn>(test.list.count, loop, running);
        test.tester = std::make_unique<ConnectionTester>(test.list.records, *test.column, post);
    }
    for (GameTest& test : tests)
        if (test.list.count > 0 &&
            test.tester->startTests(allTestRows(test.list.count), timeOut) > 0)
            ++running;
    if (running > 0)
        loop.exec();

    for (std::size_t i = 0; i < tests.size(); ++i) {
        const GameTest& test = tests[i];
        if (tests.size() > 1)
            io.out << (i > 0 ? "\n[" : "[") << gameName(test.list.game) << "]\n";
        if (test.list.count == 0)
            io.out << "# 列表是空的\n";
        for (int row = 0; row < test.list.count; ++row)
            io.out << gatewayLine(test.list.records[static_cast<std::size_t>(row)]) << '\t'
                   << test.column->cell(row) << '\n';
    }
}

} // namespace vellicor
