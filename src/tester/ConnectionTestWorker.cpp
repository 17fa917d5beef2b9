#include "tester/ConnectionTestWorker.h"

#include "platform/net/SocketError.h"

#include <chrono>

namespace vellicor {

namespace {
// A worker only waits on a socket (the name look-up runs on a thread of its
// own), so a small stack will do; with it, creating 99 threads costs half as
// much, and their stacks stay in the C library's cache for the next pass.
constexpr std::size_t kWorkerStackSize = 256 * 1024;

TestOutcome::Failure failureOf(SocketError::Cause cause) {
    switch (cause) {
    case SocketError::Cause::Refused:
        return TestOutcome::Failure::Refused;
    case SocketError::Cause::NameNotFound:
        return TestOutcome::Failure::NameNotFound;
    case SocketError::Cause::Other:
        break;
    }
    return TestOutcome::Failure::Other;
}

} // namespace

ConnectionTestWorker::ConnectionTestWorker(std::uint8_t row, std::string address, int timeOutMs,
                                           Poster post, OutcomeSink sink)
    : row_(row), address_(std::move(address)), timeOutMs_(timeOutMs), post_(std::move(post)),
      sink_(std::move(sink)) {}

ConnectionTestWorker::~ConnectionTestWorker() {
    abort();
    join();
}

void ConnectionTestWorker::start() {
    std::unique_lock lock(starting_);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kWorkerStackSize);
    const bool created =
        pthread_create(&thread_, &attributes, &ConnectionTestWorker::run, this) == 0;
    pthread_attr_destroy(&attributes);
    started_ = created;
    lock.unlock();
    // From here on the thread may have ended and the worker been freed.
    if (!created)
        post({TestOutcome::Kind::Failed, 0});
}

void* ConnectionTestWorker::run(void* self) {
    auto* worker = static_cast<ConnectionTestWorker*>(self);
    { std::lock_guard wait(worker->starting_); }
    worker->execute();
    return nullptr;
}

void ConnectionTestWorker::abort() {
    client_.abort();
}

void ConnectionTestWorker::join() {
    if (started_)
        pthread_join(thread_, nullptr);
    started_ = false;
}

void ConnectionTestWorker::execute() {
    using Clock = std::chrono::steady_clock;
    client_.setHost(address_);
    client_.setPort(kGatewayPort);
    client_.setTimeOut(timeOutMs_);

    TestOutcome outcome;
    const Clock::time_point started = Clock::now();
    try {
        client_.connect();
    } catch (const SocketError& error) {
        outcome.kind = client_.timedOut() ? TestOutcome::Kind::TimedOut : TestOutcome::Kind::Failed;
        outcome.failure = failureOf(error.cause());
    } catch (...) {
        outcome.kind = client_.timedOut() ? TestOutcome::Kind::TimedOut : TestOutcome::Kind::Failed;
    }
    if (client_.connected()) {
        outcome.kind = TestOutcome::Kind::Connected;
        outcome.elapsedMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    }
    client_.disconnect();
    post(outcome);
}

void ConnectionTestWorker::post(const TestOutcome& outcome) const {
    // A copy: once the outcome is queued the UI thread may free this worker.
    const Poster poster = post_;
    poster([sink = sink_, outcome] { sink(outcome); });
}

} // namespace vellicor
