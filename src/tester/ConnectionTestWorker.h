#pragma once

#include "platform/net/TcpConnector.h"
#include "tester/TestOutcome.h"

#include <pthread.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace vellicor {

inline constexpr std::uint16_t kGatewayPort = 6112;

// The worker that tests one row: it times a TCP connect to the gateway's
// Address on port 6112 in a thread of its own and hands the outcome to the UI
// thread. It touches nothing but its own client.
class ConnectionTestWorker {
public:
    // Runs a function on the UI thread later. It must queue the function and
    // return; it is called from the worker thread.
    using Poster = std::function<void(std::function<void()>)>;
    // Receives the outcome on the UI thread.
    using OutcomeSink = std::function<void(const TestOutcome&)>;

    ConnectionTestWorker(std::uint8_t row, std::string address, int timeOutMs, Poster post,
                         OutcomeSink sink);
    // Aborts a test still running and waits for its thread, which ends at once.
    ~ConnectionTestWorker();
    ConnectionTestWorker(const ConnectionTestWorker&) = delete;
    ConnectionTestWorker& operator=(const ConnectionTestWorker&) = delete;

    // Starts the thread, once; may be called from any thread. When no thread
    // can be made, the outcome is a failure, posted like any other.
    void start();
    // Ends a pending look-up or connect at once, with a failure outcome; may
    // come before start(). No effect on a test that has finished.
    void abort();
    // Waits for the thread, which is immediate once the outcome is posted.
    // Call it after the outcome arrived or after start() returned.
    void join();

    std::uint8_t row() const { return row_; }
    const std::string& address() const { return address_; }

private:
    static void* run(void* self);
    void execute();
    void post(const TestOutcome& outcome) const;

    std::uint8_t row_;
    std::string address_;
    int timeOutMs_;
    Poster post_;
    OutcomeSink sink_;
    TcpConnector client_;
    // Held by start() until the thread's id is stored, so the thread (and
    // the outcome it posts) comes after that.
    std::mutex starting_;
    pthread_t thread_{};
    bool started_ = false;
};

} // namespace vellicor
