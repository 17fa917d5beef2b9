#include "HangGuard.h"
#include "HeldPrefixLock.h"
#include "MainWindowFixture.h"

#include "app/CloseOnSignal.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vellicor::test {
namespace {

class ExitOnSignalTest : public MainWindowFixture {};

// A signal that comes while another program holds the lock of a new prefix: the start-up
// creates no key and stores no list, and the exit's one write of the settings is the only one
// refused, so the program waits for the lock once. Run in a process of its own, as the signal stays
// caught.
TEST_F(ExitOnSignalTest, WhileAnotherProgramHoldsTheLockTheExitWritesOnceAndWaitsOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HeldPrefixLock other(prefix());
            lockWait = std::chrono::milliseconds(200); // the waits are counted, not timed
            catchTerminationSignals();
            std::raise(SIGTERM);
            start();
            stop();
            const int refused = static_cast<int>(messages.errors().size());
            for (const QString& error : messages.errors())
                std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            std::exit(
                refused == 1 && !std::filesystem::exists(prefix() / "user.reg") ? 0 : 10 + refused);
        },
        ::testing::ExitedWithCode(0), "");
}

// However long the window would wait for another program's lock, a signal that came first ends
// it at once: each write then tries the lock once and is refused.
TEST_F(ExitOnSignalTest, AfterASignalAHeldLockIsNotWaitedFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const HangGuard guard;
            HeldPrefixLock other(prefix());
            lockWait = std::chrono::minutes(10);
            catchTerminationSignals();
            std::raise(SIGTERM);
            start();
            stop();
            std::exit(messages.errors().empty() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vellicor::test
