#pragma once

#include "platform/net/HostLookup.h"
#include "platform/net/HostLookups.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace vellicor {

// A TCP client that only opens connections (IPv4, as the games' gateways are).
// connect() blocks the calling thread and is bounded by TimeOut twice over: once
// for the name look-up, once for the connect itself. abort() may be called from
// another thread and ends a pending look-up or connect at once.
class TcpConnector {
public:
    // Names are looked up by the system's name service, with the look-ups of the whole
    // program bounded together.
    TcpConnector();
    // Names are looked up by resolver, with look-ups of their own.
    explicit TcpConnector(Resolver resolver);
    // Names are looked up through lookups, shared with other clients.
    explicit TcpConnector(std::shared_ptr<HostLookups> lookups);
    ~TcpConnector();
    TcpConnector(const TcpConnector&) = delete;
    TcpConnector& operator=(const TcpConnector&) = delete;

    void setHost(std::string host) { host_ = std::move(host); }
    const std::string& host() const { return host_; }
    void setPort(std::uint16_t port) { port_ = port; }
    std::uint16_t port() const { return port_; }
    void setTimeOut(int milliseconds) { timeOut_ = milliseconds; } // 0 or less: no wait
    int timeOut() const { return timeOut_; }

    // Resolves Host unless it is a dotted IPv4 address, then connects to Port.
    // Returns once connected; throws SocketError on time-out, failure or abort.
    // A look-up that cannot start because too many are in flight is a failure.
    // A failure the system reports before TimeOut (refused, unreachable, even
    // its own connect time-out) is a failure, not a time-out.
    void connect();
    void disconnect();

    // Thread-safe. Sticky: once aborted, every later connect() is cancelled at
    // once too, so an abort that comes before the connect began is not lost.
    void abort();

    bool connected() const { return connected_; }
    bool timedOut() const { return timedOut_; } // set when TimeOut ran out

private:
    std::uint32_t lookUp(); // network byte order
    void connectTo(std::uint32_t address);
    void waitForConnect(std::chrono::steady_clock::time_point deadline);
    [[noreturn]] void fail(int error, const std::string& what);

    std::shared_ptr<HostLookups> lookups_;
    std::string host_;
    std::uint16_t port_ = 0;
    int timeOut_ = 0;
    std::intptr_t socket_ = -1; // a file descriptor, or a Winsock SOCKET
    bool connected_ = false;
    bool timedOut_ = false;

    // abort() wakes a poll() through this pipe (on Windows: wakeRead_ is the abort event,
    // wakeWrite_ the connect's event) and a look-up through lookup_.
    std::intptr_t wakeRead_ = -1;
    std::intptr_t wakeWrite_ = -1;
    std::mutex abortMutex_;
    bool aborted_ = false;
    std::shared_ptr<HostLookup> lookup_;
};

} // namespace vellicor
