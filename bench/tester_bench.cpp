// One pass of the connection tester over 99 loopback gateways, outcomes posted
// to a Qt event loop: a third answer, a third refuse, a third drop the attempt.
// Reports the pass time (goal: within 1.2 x the time-out), the longest stall of
// a 5 ms timer during the pass (goal: under 20 ms) and the connect time of an
// answering gateway (goal: 0 or 1 ms).

#include "LoopbackPeer.h"
#include "tester/ConnectionTester.h"
#include "tester/TestResultView.h"
#include "tester/TestRowChoice.h"
#include "tester/TestTexts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace vellicor;
using vellicor::testing::LoopbackPeer;

// The tester gets this as its time-out. The pass-time goal printed below is derived from it: 2000
// * 12 / 10 = 2400 ms.
constexpr int kTimeOutMs = 2000;
constexpr int kRows = 99;
// Row r gets address r % 3: rows 0, 3, 6… answer, rows 1, 4, 7… refuse, and rows 2, 5, 8… drop.
// With 99 rows each peer serves 33 rows, the count the exit status checks.
const char* const kAddresses[] = {"127.0.0.40", "127.0.0.41", "127.0.0.42"};

class BenchView : public TestResultView {
public:
    explicit BenchView(QCoreApplication& app) : app_(app) {}
    // Holds one cell per row, written by setResultCell. A row the tester never reports stays empty
    // and counts toward no outcome.
    std::vector<std::string> cells = std::vector<std::string>(kRows);

    int rowCount() const override { return kRows; }
    void setResultCell(int row, const std::string& text) override { cells[row] = text; }
    // Quitting here makes app.exec() return, so the pass time is read right after the last row
    // ends.
    void testsEnded() override { app_.quit(); }

private:
    QCoreApplication& app_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    LoopbackPeer answering(kAddresses[0], kGatewayPort, LoopbackPeer::Mode::Answering);
    LoopbackPeer refusing(kAddresses[1], kGatewayPort, LoopbackPeer::Mode::Refusing);
    LoopbackPeer dropping(kAddresses[2], kGatewayPort, LoopbackPeer::Mode::Dropping);

    CurrentGatewayTable gateways{};
    for (int row = 0; row < kRows; ++row)
        gateways[row].Address.assign(kAddresses[row % 3]);
    BenchView view(app);
    // Each outcome the tester hands over runs later on the event loop as a queued call on app.
    // That is where it can delay the 5 ms ticker.
    ConnectionTester tester(gateways, view, [&app](std::function<void()> call) {
        QMetaObject::invokeMethod(&app, std::move(call), Qt::QueuedConnection);
    });

    QElapsedTimer sinceTick;
    qint64 longestStallMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStallMs = std::max(longestStallMs, sinceTick.restart()); });

    QElapsedTimer pass;
    // A zero single shot starts the timers and the tests only once exec() runs the loop, so the
    // pass time excludes the setup above.
    QTimer::singleShot(0, [&] {
        pass.start();
        sinceTick.start();
        ticker.start();
        tester.startTests(allTestRows(kRows), kTimeOutMs);
    });
    app.exec();
    const qint64 passMs = pass.elapsed();
    ticker.stop();

    int connected = 0, refused = 0, timedOut = 0;
    int fastestMs = -1, slowestMs = -1;
    for (int row = 0; row < kRows; ++row) {
        const std::string& cell = view.cells[row];
        // A row counts only when its outcome matches its gateway's mode. For example, row 4 (4 % 3
        // == 1) counts only as refused, and an answer there is not counted.
        if (cell == kFailedCell && row % 3 == 1)
            ++refused;
        else if (cell == kTimedOutCell && row % 3 == 2)
            ++timedOut;
        else if (row % 3 == 0 && cell.ends_with("ms")) {
            ++connected;
            // stoi reads the leading number of a cell such as "1 ms" as 1. A fastest value of -1
            // means no answering row has been seen yet.
            const int figure = std::stoi(cell);
            fastestMs = fastestMs < 0 ? figure : std::min(fastestMs, figure);
            slowestMs = std::max(slowestMs, figure);
        }
    }

    std::printf("gateways: %d (time-out %d ms)\n", kRows, kTimeOutMs);
    std::printf("outcomes as expected: %d connected, %d refused, %d timed out\n", connected,
                refused, timedOut);
    std::printf("pass time: %lld ms (goal <= %d ms)\n", static_cast<long long>(passMs),
                kTimeOutMs * 12 / 10);
    std::printf("longest 5 ms timer stall: %lld ms (goal < 20 ms)\n",
                static_cast<long long>(longestStallMs));
    std::printf("answering gateway: %d to %d ms (goal 0 or 1 ms)\n", fastestMs, slowestMs);
    // Only the outcomes decide the exit status; the timing goals are printed but never fail the
    // run.
    const bool allAsExpected = connected == 33 && refused == 33 && timedOut == 33;
    return allAsExpected ? 0 : 1;
}
