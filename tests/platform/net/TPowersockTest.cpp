/*
 * Checks how TPowersock's connect() ends against a LoopbackPeer that answers, refuses or drops,
 * and against resolvers that succeed, throw or block. Every case goes through attempt(), which
 * runs connect(), catches ESocketError and records its kind, the steady-clock duration and the
 * connected() and timedOut() flags read afterwards. Tests that must end a blocked connect run
 * attempt() on a std::async thread, confirm it is still pending after 200 ms, call abort() from
 * the test thread and then require the call to finish within one more second. Durations are
 * checked as ranges around the set time-out rather than exact values.
 */
#include "platform/net/TPowersock.h"
#include "platform/net/ESocketError.h"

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

// Gives the network-order address inet_addr makes, the same form the resolvers here return and
// resolveWithSystem is compared with, so addresses compare as plain integers.
std::uint32_t ipv4(const char* dotted) {
    return inet_addr(dotted);
}

// Runs connect() and records how it ended and how long it took.
struct Attempt {
    std::optional<ESocketError::Kind> error; // none when connected
    // Covers the whole connect() call, measured on the steady clock so a change of the wall clock
    // cannot stretch or shrink it.
    milliseconds took{};
    bool connected = false;
    bool timedOut = false;
};

// Only ESocketError is caught; any other exception leaves attempt() and fails the test. The flags
// are read after the catch, so they show the client's state after a failed attempt as well as a
// successful one.
Attempt attempt(TPowersock& client) {
    Attempt result;
    const auto started = Clock::now();
    try {
        client.connect();
    } catch (const ESocketError& e) {
        result.error = e.kind();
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
    // All resolvers handed out wait on this one promise, so a single set_value wakes every waiting
    // look-up.
    ~HangingResolver() { gate_.set_value(); }
    // Callable once per HangingResolver, because a promise hands out its future only once; a
    // second call would throw.
    Resolver resolver() {
        // A shared_future is captured rather than a std::future so the lambda is copyable and
        // every copy waits on the same gate.
        return [released = gate_.get_future().share()](const std::string&) {
            released.wait();
            // Reached only after release, by which time the tests have already seen their time-out
            // or cancellation.
            return ipv4("127.0.0.1");
        };
    }

  private:
    std::promise<void> gate_;
};

// One row of the parameterised test: the peer's behaviour, the error kind expected (empty for a
// connection) and the allowed range for the call's duration.
struct PeerCase {
    const char* name;
    LoopbackPeer::Mode mode;
    std::optional<ESocketError::Kind> error;
    milliseconds atLeast;
    milliseconds atMost;
};

// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const PeerCase& c, std::ostream* os) {
    *os << c.name;
}

class TPowersockPeerTest : public ::testing::TestWithParam<PeerCase> {};

// Time-out 1 s: only a dropped attempt may run to it, and only a dropped one
// reports a time-out; a refusal is a failure well before it.
TEST_P(TPowersockPeerTest, EndsAsThePeerDecides) {
    const PeerCase& c = GetParam();
    // The peer is asked for port 0 and the client takes the real port back from port(), not from
    // the constructor argument.
    LoopbackPeer peer("127.0.0.2", 0, c.mode);
    TPowersock client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    client.setTimeOut(1000);

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, c.error);
    // Success and an empty error must go together, and timedOut() must be true exactly for the
    // TimedOut kind, so a refusal reported as a time-out fails here.
    EXPECT_EQ(a.connected, !c.error.has_value());
    EXPECT_EQ(a.timedOut, c.error == ESocketError::Kind::TimedOut);
    // For the Dropping row the call must last at least the 1000 ms time-out and at most 2500 ms,
    // leaving 1.5 s of slack for a slow machine.
    EXPECT_GE(a.took, c.atLeast);
    EXPECT_LE(a.took, c.atMost);
}

// The last argument names each instantiation by its row, e.g.
// Loopback/TPowersockPeerTest.EndsAsThePeerDecides/Refusing.
INSTANTIATE_TEST_SUITE_P(
    Loopback, TPowersockPeerTest,
    ::testing::Values(PeerCase{"Answering", LoopbackPeer::Mode::Answering, std::nullopt,
                               milliseconds(0), milliseconds(500)},
                      PeerCase{"Refusing", LoopbackPeer::Mode::Refusing, ESocketError::Kind::Failed,
                               milliseconds(0), milliseconds(500)},
                      PeerCase{"Dropping", LoopbackPeer::Mode::Dropping,
                               ESocketError::Kind::TimedOut, milliseconds(1000),
                               milliseconds(2500)}),
    [](const auto& info) { return std::string(info.param.name); });

// After disconnect() the client must report not connected and accept a second connect() with the
// same host, port and time-out.
TEST(TPowersockTest, DisconnectClosesAnEstablishedConnection) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    TPowersock client;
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

TEST(TPowersockTest, AbortFromAnotherThreadEndsAPendingConnectAtOnce) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Dropping);
    TPowersock client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    // A dropping peer with a 10 s time-out keeps connect() blocked long enough that only abort()
    // can end it within the waits below.
    client.setTimeOut(10000);

    auto pending = std::async(std::launch::async, [&] { return attempt(client); });
    ASSERT_EQ(pending.wait_for(milliseconds(200)), std::future_status::timeout);
    client.abort();
    // One second after abort() is far under the 10 s time-out, so a ready future shows the abort
    // ended the wait.
    ASSERT_EQ(pending.wait_for(milliseconds(1000)), std::future_status::ready);

    const Attempt a = pending.get();
    EXPECT_EQ(a.error, ESocketError::Kind::Cancelled);
    EXPECT_FALSE(a.connected);
    // An aborted attempt must not also be reported as a time-out.
    EXPECT_FALSE(a.timedOut);
}

TEST(TPowersockTest, AbortBeforeConnectCancelsIt) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    TPowersock client;
    client.setHost(peer.address());
    client.setPort(peer.port());
    client.setTimeOut(1000);
    // abort() before connect() is remembered: the next connect() fails with Cancelled even though
    // the peer would answer.
    client.abort();

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, ESocketError::Kind::Cancelled);
    EXPECT_FALSE(a.connected);
}

// The resolver counts its calls: a name goes through it once, while a dotted address is used as it
// stands and leaves the count at 1.
TEST(TPowersockTest, HostNameIsResolvedButDottedAddressIsNot) {
    LoopbackPeer peer("127.0.0.2", 0, LoopbackPeer::Mode::Answering);
    std::atomic<int> lookups = 0;
    std::string asked;
    TPowersock client([&](const std::string& host) {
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

    client.setHost("127.0.0.2");
    // Connects a second time without disconnect() in between.
    client.connect();
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(lookups, 1);
}

// A resolver that throws must become a Failed error, not a time-out, and fast: under 500 ms
// against a 1000 ms time-out.
TEST(TPowersockTest, NameThatCannotBeResolvedIsAFailure) {
    TPowersock client([](const std::string& host) -> std::uint32_t {
        throw std::runtime_error("no such host " + host);
    });
    client.setHost("nowhere.invalid");
    client.setPort(6112);
    client.setTimeOut(1000);

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, ESocketError::Kind::Failed);
    EXPECT_FALSE(a.timedOut);
    EXPECT_LT(a.took, milliseconds(500));
}

// The resolver never returns on its own, so ending with TimedOut between 300 ms and 2 s shows the
// time-out also bounds the look-up, not only the TCP connect.
TEST(TPowersockTest, HangingLookUpTimesOutAfterTimeOut) {
    HangingResolver hanging;
    TPowersock client(hanging.resolver());
    client.setHost("slow.example");
    client.setPort(6112);
    client.setTimeOut(300);

    const Attempt a = attempt(client);

    EXPECT_EQ(a.error, ESocketError::Kind::TimedOut);
    EXPECT_TRUE(a.timedOut);
    EXPECT_GE(a.took, milliseconds(300));
    EXPECT_LT(a.took, milliseconds(2000));
}

TEST(TPowersockTest, AbortDuringAHangingLookUpReturnsAtOnce) {
    HangingResolver hanging;
    TPowersock client(hanging.resolver());
    client.setHost("slow.example");
    client.setPort(6112);
    // With a 30 s time-out only abort() can end the look-up within the 1 s wait below.
    client.setTimeOut(30000);

    auto pending = std::async(std::launch::async, [&] { return attempt(client); });
    ASSERT_EQ(pending.wait_for(milliseconds(200)), std::future_status::timeout);
    client.abort();
    ASSERT_EQ(pending.wait_for(milliseconds(1000)), std::future_status::ready);

    const Attempt a = pending.get();
    EXPECT_EQ(a.error, ESocketError::Kind::Cancelled);
    EXPECT_FALSE(a.timedOut);
}

// Uses the real system resolver; .invalid is a reserved top-level name that never resolves, so the
// call must throw runtime_error.
TEST(TPowersockTest, SystemResolverFindsLocalhostAndRejectsReservedName) {
    EXPECT_EQ(resolveWithSystem("localhost"), ipv4("127.0.0.1"));
    EXPECT_THROW(resolveWithSystem("gateway.invalid"), std::runtime_error);
}

} // namespace
} // namespace vellicor
