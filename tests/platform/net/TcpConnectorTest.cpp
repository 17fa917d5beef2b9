/*
 * Checks how TcpConnector's connect() ends against a LoopbackPeer that answers, refuses or drops,
 * and against resolvers that succeed, throw or block, including the Cause carried by each
 * SocketError. Every case goes through attempt(), which runs connect(), catches SocketError and
 * records kind, cause, steady-clock duration and the connected() and timedOut() flags read
 * afterwards. Tests that must end a blocked call run attempt() on a std::async thread, confirm it
 * is pending after 200 ms, call abort() and require it to finish within one more second. A table
 * test pins which host strings skip the resolver and which are looked up.
 */
#include "platform/net/TcpConnector.h"
#include "platform/net/SocketError.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace vellicor {
namespace {

using testing::LoopbackPeer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Gives the network-order address inet_addr makes, the form the resolvers here return and
// resolveWithSystem is compared with.
std::uint32_t ipv4(const char* dotted) {
    return inet_addr(dotted);
}

// Runs connect() and records how it ended and how long it took.
struct Attempt {
    std::optional<SocketError::Kind> error; // none when connected
    // Starts as Other, so a connection that succeeds matches the Other expected for the Answering
    // and Dropping rows.
    SocketError::Cause cause = SocketError::Cause::Other;
    milliseconds took{};
    bool connected = false;
    bool timedOut = false;
};

// Only SocketError is caught; anything else leaves attempt() and fails the test. The flags are
// read after the catch, so they describe the client after a failed attempt too.
Attempt attempt(TcpConnector& client) {
    Attempt result;
    const auto started = Clock::now();
    try {
        client.connect();
    } catch (const SocketError& e) {
        result.error = e.kind();
        // Kind and cause come from the same exception, e.g. Failed with Refused for a refusing
        // peer, Failed with NameNotFound for a throwing resolver.
        result.cause = e.cause();
    }
    result.took = std::chrono::duration_cast<milliseconds>(Clock::now() - started);
    result.connected = client.connected();
    result.timedOut = client.timedOut();
    return result;
}

// A resolver that blocks until released, as a look-up with no reachable DNS
// server does. Released when the test ends, so its helper thread finishes.
class HangingResolver {
public:
    // All resolvers handed out wait on this one promise, so one set_value wakes every waiting
    // look-up.
    ~HangingResolver() { gate_.set_value(); }
    // Callable once per HangingResolver, because a promise hands out its future only once.
    Resolver resolver() {
        // The shared_future keeps the lambda copyable and lets every copy wait on the same gate.
        return [released = gate_.get_future().share()](const std::string&) {
            released.wait();
            return ipv4("127.0.0.1");
        };
    }

private:
    std::promise<void> gate_;
};

// One row of the parameterised test: peer behaviour, expected error kind (empty for a connection)
// and the allowed duration range.
struct PeerCase {
    const char* name;
    LoopbackPeer::Mode mode;
    std::optional<SocketError::Kind> error;
    milliseconds atLeast;
    milliseconds atMost;
};

// Lets gtest name a failing row by its name instead of its bytes.
void PrintTo(const PeerCase& c, std::ostream* os) {
    *os << c.name;
}

class TcpConnectorPeerTest : public ::testing::TestWithParam<PeerCase> {};

// Time-out 1 s: only a dropped attempt may run to it, and only a dropped one
// reports a time-out; a refusal is a failure well before it.
TEST_P(TcpConnectorPeerTest, EndsAsThePeerDecides) {
    const PeerCase& c = GetParam();
    // Port 0 is asked for and the client takes the real port from port().
    LoopbackPeer peer("127.0.0.2", 0, c.mode);
    TcpConnector client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    client.setTimeOut(1000);

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, c.error);
    // Success and an empty error must go together, and timedOut() must be set exactly when the
    // kind is TimedOut.
    EXPECT_EQ(a.connected, !c.error.has_value());
    EXPECT_EQ(a.timedOut, c.error == SocketError::Kind::TimedOut);
    // The reason the command line gives for a gateway that does not connect.
    EXPECT_EQ(a.cause, c.mode == LoopbackPeer::Mode::Refusing ? SocketError::Cause::Refused
                                                              : SocketError::Cause::Other);
    // Dropping must last at least the 1000 ms time-out and at most 2500 ms; the other rows must
    // end within 500 ms.
    EXPECT_GE(a.took, c.atLeast);
    EXPECT_LE(a.took, c.atMost);
}

// Each instantiation is named by its row, e.g.
// Loopback/TcpConnectorPeerTest.EndsAsThePeerDecides/Dropping.
INSTANTIATE_TEST_SUITE_P(
    Loopback, TcpConnectorPeerTest,
    ::testing::Values(PeerCase{"Answering", LoopbackPeer::Mode::Answering, std::nullopt,
                               milliseconds(0), milliseconds(500)},
                      PeerCase{"Refusing", LoopbackPeer::Mode::Refusing, SocketError::Kind::Failed,
                               milliseconds(0), milliseconds(500)},
                      PeerCase{"Dropping", LoopbackPeer::Mode::Dropping,
                               SocketError::Kind::TimedOut, milliseconds(1000),
                               milliseconds(2500)}),
    [](const auto& info) { return std::string(info.param.name); });

// After disconnect() the client reports not connected and can connect again with the same
// settings.
TEST(TcpConnectorTest, DisconnectClosesAnEstablishedConnection) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    TcpConnector client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    client.setTimeOut(1000);
    client.connect();
    ASSERT_TRUE(client.connected());
    client.disconnect();
    EXPECT_FALSE(client.connected());
    client.connect(); // the same client can connect again
    EXPECT_TRUE(client.connected());
}

TEST(TcpConnectorTest, AbortFromAnotherThreadEndsAPendingConnectAtOnce) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Dropping);
    TcpConnector client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    // A dropping peer and a 10 s time-out keep connect() blocked so only abort() can end it in
    // time.
    client.setTimeOut(10000);

    auto pending = std::async(std::launch::async, [&] { return attempt(client); });
    ASSERT_EQ(pending.wait_for(milliseconds(200)), std::future_status::timeout);
    client.abort();
    // Ready within one second of abort(), far under the 10 s time-out, so the abort is what ended
    // it.
    ASSERT_EQ(pending.wait_for(milliseconds(1000)), std::future_status::ready);

    const Attempt a = pending.get();
    EXPECT_EQ(a.error, SocketError::Kind::Cancelled);
    EXPECT_FALSE(a.connected);
    EXPECT_FALSE(a.timedOut);
}

TEST(TcpConnectorTest, AbortBeforeConnectCancelsIt) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    TcpConnector client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    client.setTimeOut(1000);
    // abort() before connect() is remembered: the next connect() is Cancelled though the peer
    // would answer.
    client.abort();

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, SocketError::Kind::Cancelled);
    EXPECT_FALSE(a.connected);
}

TEST(TcpConnectorTest, HostNameIsResolvedButDottedAddressIsNot) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    std::atomic<int> lookups = 0;
    std::string asked;
    // Counts calls and keeps the name asked for; any name resolves to the peer.
    TcpConnector client([&](const std::string& host) {
        ++lookups;
        asked = host;
        return ipv4("127.0.0.2");
    });
    client.setPort(peer.port());
    client.setTimeOut(1000);

    client.setHost("gateway.example");
    client.connect();
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(asked, "gateway.example");

    // Connects again without disconnect(); a dotted address leaves the count at 1.
    client.setHost("127.0.0.2");
    client.connect();
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(lookups, 1);
}

// Only four numbers from 0 to 255 between dots, none with a leading zero, are an address as
// they stand (as inet_pton reads them on both systems); anything else is a name to look up.
TEST(TcpConnectorTest, OnlyAWholeDottedAddressSkipsTheLookUp) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    std::atomic<int> lookups = 0;
    // Every name resolves to the peer, so each case connects whether or not it was looked up and
    // only the counter tells them apart.
    TcpConnector client([&](const std::string&) {
        ++lookups;
        return ipv4("127.0.0.2");
    });
    client.setPort(peer.port());
    client.setTimeOut(1000);
    const struct {
        const char* host;
        bool lookedUp;
    } cases[] = {
        {"127.0.0.2", false}, {"127.0.0.02", true},  {"127.0.0.256", true}, {"127.0.0", true},
        {"127.0.0.2.", true}, {"127.0.0.2.5", true}, {" 127.0.0.2", true},  {"127.0.0.2 ", true},
        {"0x7f.0.0.2", true}, {"127..0.2", true},
    };
    for (const auto& c : cases) {
        lookups = 0;
        client.setHost(c.host);
        client.connect();
        EXPECT_TRUE(client.connected()) << c.host;
        EXPECT_EQ(lookups, c.lookedUp ? 1 : 0) << c.host;
    }
}

// A throwing resolver must give Failed with cause NameNotFound, not a time-out, and within 500 ms
// against a 1000 ms time-out.
TEST(TcpConnectorTest, NameThatCannotBeResolvedIsAFailure) {
    TcpConnector client([](const std::string& host) -> std::uint32_t {
        throw std::runtime_error("no such host " + host);
    });
    client.setHost("nowhere.invalid");
    client.setPort(6112);
    client.setTimeOut(1000);

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, SocketError::Kind::Failed);
    EXPECT_EQ(a.cause, SocketError::Cause::NameNotFound);
    EXPECT_FALSE(a.timedOut);
    EXPECT_LT(a.took, milliseconds(500));
}

// The resolver never returns on its own, so TimedOut between 300 ms and 2 s shows the time-out
// also bounds the look-up.
TEST(TcpConnectorTest, HangingLookUpTimesOutAfterTimeOut) {
    HangingResolver hanging;
    TcpConnector client(hanging.resolver());
    client.setHost("slow.example");
    client.setPort(6112);
    client.setTimeOut(300);

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, SocketError::Kind::TimedOut);
    EXPECT_TRUE(a.timedOut);
    EXPECT_GE(a.took, milliseconds(300));
    EXPECT_LT(a.took, milliseconds(2000));
}

TEST(TcpConnectorTest, AbortDuringAHangingLookUpReturnsAtOnce) {
    HangingResolver hanging;
    TcpConnector client(hanging.resolver());
    client.setHost("slow.example");
    client.setPort(6112);
    // With a 30 s time-out only abort() can end the look-up within the 1 s wait below.
    client.setTimeOut(30000);

    auto pending = std::async(std::launch::async, [&] { return attempt(client); });
    ASSERT_EQ(pending.wait_for(milliseconds(200)), std::future_status::timeout);
    client.abort();
    ASSERT_EQ(pending.wait_for(milliseconds(1000)), std::future_status::ready);

    const Attempt a = pending.get();
    EXPECT_EQ(a.error, SocketError::Kind::Cancelled);
    EXPECT_FALSE(a.timedOut);
}

// Uses the real system resolver; the reserved .invalid name never resolves, so runtime_error is
// expected.
TEST(TcpConnectorTest, SystemResolverFindsLocalhostAndRejectsReservedName) {
    EXPECT_EQ(resolveWithSystem("localhost"), ipv4("127.0.0.1"));
    EXPECT_THROW(resolveWithSystem("gateway.invalid"), std::runtime_error);
}

} // namespace
} // namespace vellicor
