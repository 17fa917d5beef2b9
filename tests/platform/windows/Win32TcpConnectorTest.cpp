/*
 * Runs TcpConnector on Windows against real loopback sockets and slow injected resolvers. Listener
 * supplies a port that accepts or, once destroyed, refuses. outcome turns what connect throws into
 * its SocketError kind, so the tests can tell a failure, a cancel and a time-out apart.
 */
#include "platform/net/SocketError.h"
#include "platform/net/TcpConnector.h"

#include <gtest/gtest.h>

#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <thread>

namespace vellicor {
namespace {

using Clock = std::chrono::steady_clock;

// A listener on 127.0.0.1 at a port of the system's choosing.
class Listener {
public:
    // sin_port stays 0 from the zeroed struct, so bind lets the system pick a free port, which
    // getsockname then reads back.
    Listener() {
        socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The system completes handshakes into this backlog without any accept call, so a client's
        // connect succeeds.
        listen(socket_, 4);
        int size = sizeof address;
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { closesocket(socket_); }
    std::uint16_t port() const { return port_; }

private:
    SOCKET socket_;
    std::uint16_t port_ = 0;
};

SocketError::Kind outcome(TcpConnector& client) {
    try {
        client.connect();
    } catch (const SocketError& error) {
        return error.kind();
    }
    // Reached only when connect returns without throwing; exceptions of other types pass through
    // to the test.
    return static_cast<SocketError::Kind>(-1);
}

// The system's resolver, through its wide call.
TEST(Win32TcpConnectorTest, TheSystemResolverFindsLocalhostAndRejectsAReservedName) {
    EXPECT_EQ(resolveWithSystem("localhost"), htonl(INADDR_LOOPBACK));
    EXPECT_THROW(resolveWithSystem("gateway.invalid"), std::runtime_error);
}

TEST(Win32TcpConnectorTest, ConnectsToAListener) {
    TcpConnector client; // starts Winsock
    Listener listener;
    client.setHost("127.0.0.1");
    client.setPort(listener.port());
    client.setTimeOut(5000);
    client.connect();
    EXPECT_TRUE(client.connected());
    client.disconnect();
    EXPECT_FALSE(client.connected());
}

TEST(Win32TcpConnectorTest, ARefusedConnectIsAFailureNotATimeOut) {
    TcpConnector client;
    std::uint16_t port = 0;
    {
        // Destroying the listener at the end of this block closes its port, so the connect below
        // is refused rather than left waiting.
        Listener closed;
        port = closed.port();
    }
    client.setHost("127.0.0.1");
    client.setPort(port);
    client.setTimeOut(5000);
    EXPECT_EQ(outcome(client), SocketError::Kind::Failed);
    // The refusal comes well inside the 5000 ms budget and must not be reported as a time-out.
    EXPECT_FALSE(client.timedOut());
}

TEST(Win32TcpConnectorTest, AnAbortFromAnotherThreadEndsALookUpAtOnce) {
    TcpConnector client([](const std::string&) -> std::uint32_t {
        std::this_thread::sleep_for(std::chrono::seconds(20));
        throw std::runtime_error("never");
    });
    client.setHost("slow.example");
    client.setPort(6112);
    client.setTimeOut(30000);
    std::thread aborter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client.abort();
    });
    const auto start = Clock::now();
    EXPECT_EQ(outcome(client), SocketError::Kind::Cancelled);
    aborter.join();
    // Well under the resolver's 20 s sleep, so connect returned on the abort instead of waiting
    // for the look-up.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(outcome(client), SocketError::Kind::Cancelled); // sticky
}

TEST(Win32TcpConnectorTest, ALookUpThatTakesTooLongTimesOut) {
    TcpConnector client([](const std::string&) -> std::uint32_t {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        throw std::runtime_error("too late");
    });
    client.setHost("slow.example");
    client.setPort(6112);
    client.setTimeOut(100);
    // The resolver sleeps 5 s against a 100 ms budget, so connect gives up with TimedOut and
    // timedOut() agrees.
    EXPECT_EQ(outcome(client), SocketError::Kind::TimedOut);
    EXPECT_TRUE(client.timedOut());
}

} // namespace
} // namespace vellicor
