#include "platform/net/HostLookups.h"
#include "platform/net/SocketError.h"
#include "platform/net/TcpConnector.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace vellicor {
namespace {

using std::chrono::milliseconds;

// The descriptors this process has open now.
int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// A name service that never answers until released, holding a socket meanwhile as the
// system's look-up does while it waits for a DNS server. Released when the test ends; its
// look-up threads may run on after that, so they share nothing with the test but the counter.
class SilentNameService {
public:
    ~SilentNameService() { release(); }
    Resolver resolver() {
        return [calls = calls_, released = gate_.get_future().share()](const std::string&) {
            const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
            ++*calls;
            released.wait();
            ::close(socket);
            return inet_addr("127.0.0.1");
        };
    }
    void release() {
        if (!released_)
            gate_.set_value();
        released_ = true;
    }
    // Look-ups begun, once the count settled: their threads start a little after the waits.
    int calls(int expected) const {
        for (int i = 0; i < 200 && *calls_ < expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return *calls_;
    }

private:
    std::shared_ptr<std::atomic<int>> calls_ = std::make_shared<std::atomic<int>>(0);
    std::promise<void> gate_;
    bool released_ = false;
};

std::optional<SocketError::Kind> connectTo(const std::shared_ptr<HostLookups>& lookups,
                                           const std::string& host, int timeOut,
                                           bool* timedOut = nullptr) {
    TcpConnector client(lookups);
    client.setHost(host);
    client.setPort(6112);
    client.setTimeOut(timeOut);
    try {
        client.connect();
    } catch (const SocketError& e) {
        if (timedOut)
            *timedOut = client.timedOut();
        return e.kind();
    }
    return std::nullopt;
}

// Passes over names that never resolve, as Stop and Test again do: the look-ups in flight, and
// the descriptors they hold, stay within the limit however many passes there are.
TEST(HostLookupsTest, SilentNamesNeverUseUpTheDescriptors) {
    SilentNameService silent;
    constexpr std::size_t kLimit = 8;
    auto lookups = std::make_shared<HostLookups>(silent.resolver(), kLimit);
    const int before = openDescriptors();
    for (int pass = 0; pass < 3; ++pass)
        for (int row = 0; row < 20; ++row)
            connectTo(lookups, "silent" + std::to_string(pass * 20 + row) + ".example", 1);
    EXPECT_EQ(lookups->inFlight(), kLimit);
    EXPECT_EQ(silent.calls(kLimit), static_cast<int>(kLimit));
    EXPECT_LE(openDescriptors() - before, static_cast<int>(kLimit) + 2);
}

// Rows of one name share its look-up; a pass that finds the limit reached reports a failure at
// once (the row shows that it could not connect) rather than a time-out.
TEST(HostLookupsTest, OneLookUpPerNameAndAFailureAtTheLimit) {
    SilentNameService silent;
    auto lookups = std::make_shared<HostLookups>(silent.resolver(), 2);
    for (int row = 0; row < 10; ++row) {
        bool timedOut = false;
        EXPECT_EQ(connectTo(lookups, "same.example", 1, &timedOut), SocketError::Kind::TimedOut);
        EXPECT_TRUE(timedOut);
    }
    EXPECT_EQ(silent.calls(1), 1);
    connectTo(lookups, "other.example", 1);
    EXPECT_EQ(lookups->inFlight(), 2u);

    bool timedOut = true;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(connectTo(lookups, "third.example", 5000, &timedOut), SocketError::Kind::Failed);
    EXPECT_FALSE(timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - started, milliseconds(1000));
    EXPECT_EQ(silent.calls(2), 2);
}

// Once the name service answers, the look-ups leave the table and new names are looked up.
TEST(HostLookupsTest, AnsweredLookUpsMakeRoomAgain) {
    SilentNameService silent;
    auto lookups = std::make_shared<HostLookups>(silent.resolver(), 1);
    connectTo(lookups, "first.example", 1);
    ASSERT_EQ(lookups->inFlight(), 1u);
    silent.release();
    for (int i = 0; i < 200 && lookups->inFlight() > 0; ++i)
        std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(lookups->inFlight(), 0u);
    connectTo(lookups, "second.example", 2000); // answered at once now: 127.0.0.1
    EXPECT_EQ(silent.calls(2), 2);
}

// An abort ends only its own wait; another client waiting for the same name keeps waiting.
TEST(HostLookupsTest, AbortEndsOnlyItsOwnWait) {
    SilentNameService silent;
    auto lookups = std::make_shared<HostLookups>(silent.resolver(), 4);
    TcpConnector aborted(lookups);
    TcpConnector waiting(lookups);
    for (TcpConnector* client : {&aborted, &waiting}) {
        client->setHost("shared.example");
        client->setPort(6112);
        client->setTimeOut(600);
    }
    auto first = std::async(std::launch::async, [&] {
        try {
            aborted.connect();
        } catch (const SocketError& e) {
            return e.kind();
        }
        return SocketError::Kind::Failed;
    });
    auto second = std::async(std::launch::async, [&] {
        try {
            waiting.connect();
        } catch (const SocketError& e) {
            return e.kind();
        }
        return SocketError::Kind::Failed;
    });
    std::this_thread::sleep_for(milliseconds(100));
    aborted.abort();
    EXPECT_EQ(first.get(), SocketError::Kind::Cancelled);
    EXPECT_EQ(second.get(), SocketError::Kind::TimedOut);
    EXPECT_EQ(silent.calls(1), 1);
}

} // namespace
} // namespace vellicor
