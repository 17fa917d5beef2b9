/*
 * Runs one row's connection test on a thread of its own. start stores the poster and sink, then
 * launches execute. execute connects the client, sorts the result into an outcome and posts it to
 * the UI thread. abort and the destructor end a pending connect through the shared client.
 */
#include "tester/TDThread.h"

#include <chrono>

namespace vellicor {

TDThread::TDThread(std::uint8_t row, std::string address, int timeOutMs)
    : row_(row), address_(std::move(address)), timeOutMs_(timeOutMs) {}

TDThread::~TDThread() {
    // Aborting before the join lets the join return at once instead of waiting out the timeout.
    abort();
    join();
}

void TDThread::start(Poster post, OutcomeSink sink) {
    post_ = std::move(post);
    sink_ = std::move(sink);
    // The thread starts last, once post_ and sink_ are set, because execute reads both.
    thread_ = std::thread(&TDThread::execute, this);
}

void TDThread::abort() { client_.abort(); }

void TDThread::join() {
    if (thread_.joinable())
        thread_.join();
}

void TDThread::execute() {
    using Clock = std::chrono::steady_clock;
    client_.setHost(address_);
    client_.setPort(kGatewayPort);
    client_.setTimeOut(timeOutMs_);

    TTestOutcome outcome;
    const Clock::time_point started = Clock::now();
    try {
        client_.connect();
    } catch (...) {
        // A throw means no connection; timedOut chooses between TimedOut and Failed, and the
        // outcome's default is Failed.
        outcome.kind = client_.timedOut() ? TTestOutcome::Kind::TimedOut
                                          : TTestOutcome::Kind::Failed;
    }
    if (client_.connected()) {
        outcome.kind = TTestOutcome::Kind::Connected;
        // The elapsed time runs from just before connect to now, so a connect taking 42 ms gives
        // 42.
        outcome.elapsedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    }
    client_.disconnect();
    // The sink is captured by copy, so the posted function does not read this object when it runs
    // on the UI thread.
    post_([sink = sink_, outcome] { sink(outcome); });
}

} // namespace vellicor
