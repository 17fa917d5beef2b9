#pragma once

#include "platform/net/TPowersock.h"
#include "tester/TTestOutcome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace vellicor {

inline constexpr std::uint16_t kGatewayPort = 6112;

// The worker that tests one row: it times a TCP connect to the gateway's
// Address on port 6112 in a thread of its own and hands the outcome to the UI
// thread. It touches nothing but its own client.
class TDThread {
public:
    // Runs a function on the UI thread later. It must queue the function and
    // return; it is called from the worker thread.
    using Poster = std::function<void(std::function<void()>)>;
    // Receives the outcome on the UI thread.
    using OutcomeSink = std::function<void(const TTestOutcome&)>;

    TDThread(std::uint8_t row, std::string address, int timeOutMs);
    // Aborts a test still running and waits for its thread, which ends at once.
    ~TDThread();
    TDThread(const TDThread&) = delete;
    TDThread& operator=(const TDThread&) = delete;

    // Starts the thread; throws std::system_error when it cannot be made.
    void start(Poster post, OutcomeSink sink);
    // Called from the UI thread: ends a pending look-up or connect at once,
    // with a failure outcome. No effect on a test that has finished.
    void abort();
    // Waits for the thread. Once the outcome is posted that wait is immediate.
    void join();

    std::uint8_t row() const { return row_; }
    const std::string& address() const { return address_; }

private:
    void execute();

    std::uint8_t row_;
    std::string address_;
    int timeOutMs_;
    TPowersock client_;
    Poster post_;
    OutcomeSink sink_;
    std::thread thread_;
};

} // namespace vellicor
