#pragma once

#include "platform/net/HostLookup.h"
#include "platform/net/HostLookups.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace vellicor {

namespace tcp_connector_native {
enum class Progress;
// What a connect waits on beside its socket, and what abort() wakes it through: a pipe on
// Linux; on Windows the abort's event and the event Winsock sets when the connect ends.
struct ConnectWaiter;
struct ConnectWaiterDeleter {
    void operator()(ConnectWaiter* waiter) const;
};
} // namespace tcp_connector_native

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
    // Marks the socket connected, or throws for a failure or an abort.
    void follow(tcp_connector_native::Progress progress, int error);
    [[noreturn]] void fail(int error, const std::string& what);

    std::shared_ptr<HostLookups> lookups_;
    std::string host_;
    std::uint16_t port_ = 0;
    int timeOut_ = 0;
    std::intptr_t socket_ = -1; // a file descriptor, or a Winsock SOCKET
    bool connected_ = false;
    bool timedOut_ = false;

    std::unique_ptr<tcp_connector_native::ConnectWaiter, tcp_connector_native::ConnectWaiterDeleter>
        waiter_;
    std::mutex abortMutex_;
    bool aborted_ = false;
    std::shared_ptr<HostLookup> lookup_; // the look-up in flight, which abort() cancels
};

} // namespace vellicor
