#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include "platform/EndRequest.h"

#include "HangGuard.h"
#include "HeldPrefixLock.h"
#include "RegistryFixture.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vellicor {
namespace {

using namespace std::chrono_literals;
using test::HeldPrefixLock;
using test::registryError;

const std::string kFixtureKey = "Software\\Vellicor Fixture";

class RegistryLockTest : public test::RegistryFixture {};

// One program writing values named <name>0, <name>1, ... as fast as it can, reporting on a
// pipe, per write, whether it was confirmed.
struct Writer {
    std::string name;
    pid_t pid = -1;
    int results = -1;
};

Writer startWriter(const std::filesystem::path& prefix, std::string name, int writes, int go[2]) {
    int results[2];
    if (::pipe(results) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(go[1]);
        ::close(results[0]);
        char start;
        [[maybe_unused]] auto got = ::read(go[0], &start, 1); // until the test closes it
        Registry reg(prefix);
        for (int i = 0; i < writes; ++i) {
            char confirmed = 0;
            try {
                if (reg.openKey("Software\\Vellicor", KeyOpening::Create)) {
                    reg.writeInteger(name + std::to_string(i), i);
                    confirmed = 1;
                }
            } catch (const RegistryError&) {
            }
            [[maybe_unused]] auto written = ::write(results[1], &confirmed, 1);
        }
        ::_exit(0);
    }
    ::close(results[1]);
    return {std::move(name), pid, results[0]};
}

std::string confirmationsOf(const Writer& writer) {
    std::string confirmed;
    char c;
    while (::read(writer.results, &c, 1) == 1)
        confirmed += c;
    ::close(writer.results);
    ::waitpid(writer.pid, nullptr, 0);
    return confirmed;
}

// Each re-reads user.reg, changes it and puts a new file in its place: unordered, one
// replaces the file with a copy that misses the other's last change.
TEST_F(RegistryLockTest, TwoProgramsWritingAtOnceLoseNoConfirmedWrite) {
    copyWineFiles();
    constexpr int kWrites = 40;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<Writer> writers;
    for (const char* name : {"A", "B"})
        writers.push_back(startWriter(prefix.path(), name, kWrites, go));
    ::close(go[0]);
    ::close(go[1]); // both start at once

    Registry reader(prefix.path());
    int confirmedWrites = 0;
    for (const Writer& writer : writers) {
        const std::string confirmed = confirmationsOf(writer);
        ASSERT_EQ(confirmed.size(), std::size_t{kWrites}) << writer.name;
        ASSERT_TRUE(reader.openKey("Software\\Vellicor", KeyOpening::ExistingOnly));
        for (int i = 0; i < kWrites; ++i) {
            if (confirmed[static_cast<std::size_t>(i)] == 0)
                continue;
            ++confirmedWrites;
            EXPECT_TRUE(reader.valueExists(writer.name + std::to_string(i)))
                << writer.name << i << " was confirmed and is lost";
        }
    }
    EXPECT_EQ(confirmedWrites, 2 * kWrites) << "a write waited too little for the other";
    EXPECT_NE(userReg().find("[Software\\\\Vellicor Fixture]"), std::string::npos);
}

TEST_F(RegistryLockTest, AWriteWaitsWhileAnotherWriterHoldsTheLock) {
    copyWineFiles();
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey(kFixtureKey, KeyOpening::ExistingOnly));
    HeldPrefixLock other(prefix.path());
    std::thread releaseSoon([&] {
        std::this_thread::sleep_for(100ms);
        other.release();
    });
    const auto start = std::chrono::steady_clock::now();
    reg.writeInteger("Number", 5);
    const auto waited = std::chrono::steady_clock::now() - start;
    releaseSoon.join();
    EXPECT_GE(waited, 90ms);
    EXPECT_EQ(Registry(prefix.path()).openKey(kFixtureKey, KeyOpening::ExistingOnly), true);
    EXPECT_EQ(reg.readInteger("Number"), 5);
}

TEST_F(RegistryLockTest, AWriteIsRefusedWhenTheLockStaysHeld) {
    copyWineFiles();
    const std::string before = userReg();
    Registry reg(prefix.path());
    reg.setLockWait(50ms);
    ASSERT_TRUE(reg.openKey(kFixtureKey, KeyOpening::ExistingOnly));
    HeldPrefixLock other(prefix.path());

    const auto [text, reason] = registryError([&] { reg.writeInteger("Number", 1); });
    EXPECT_EQ(text, "SRegSetDataFailed");
    EXPECT_NE(reason.find((prefix / ".vellicor.lock").string()), std::string::npos) << reason;
    EXPECT_EQ(userReg(), before);

    other.release();
    reg.writeInteger("Number", 1);
    EXPECT_EQ(reg.readInteger("Number"), 1);
}

// Once a signal has asked the program to end, a held lock is tried once, not waited for: the
// write is refused at once with the reason. In a process of its own, as the request stays.
TEST_F(RegistryLockTest, AfterAnEndRequestAHeldLockIsTriedOnceWithoutWaiting) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    copyWineFiles();
    EXPECT_EXIT(
        {
            const test::HangGuard guard;
            Registry reg(prefix.path());
            reg.setLockWait(std::chrono::minutes(10));
            if (!reg.openKey(kFixtureKey, KeyOpening::ExistingOnly))
                std::_Exit(2);
            HeldPrefixLock other(prefix.path());
            requestEnd();
            const auto refused = registryError([&] { reg.writeInteger("Number", 1); });
            std::fprintf(stderr, "%s", refused.second.c_str());
            std::_Exit(refused.first == "SRegSetDataFailed" ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "程序正在退出，不再等待");
}

// A file size limit below the size of user.reg makes every write fail, as a read-only prefix
// does for a user (root writes to those regardless).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = SIG_DFL;
};

// Creating a missing key is a write: refused, it is "SRegSetDataFailed" with the reason. A key
// that cannot be found in a file that cannot be read is "SRegGetDataFailed".
TEST_F(RegistryLockTest, ARefusedOpenSaysWhetherAReadOrAWriteFailed) {
    copyWineFiles();
    const std::string before = userReg();
    Registry reg(prefix.path());
    reg.setLockWait(50ms);
    {
        HeldPrefixLock other(prefix.path());
        EXPECT_TRUE(reg.openKey(kFixtureKey, KeyOpening::Create))
            << "an existing key needs no write";
        EXPECT_FALSE(reg.openKey("Software\\New", KeyOpening::Create));
        EXPECT_EQ(reg.lastErrorKind(), RegistryErrorKind::SetDataFailed);
        EXPECT_NE(reg.lastError().find(".vellicor.lock"), std::string::npos) << reg.lastError();
    }
    {
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(reg.openKey("Software\\New", KeyOpening::Create));
        EXPECT_EQ(reg.lastErrorKind(), RegistryErrorKind::SetDataFailed);
        EXPECT_NE(reg.lastError().find("文件太大"), std::string::npos) << reg.lastError();
    }
    EXPECT_EQ(userReg(), before);

    EXPECT_FALSE(reg.openKey("Software\\New", KeyOpening::ExistingOnly));
    EXPECT_EQ(reg.lastErrorKind(), RegistryErrorKind::GetDataFailed);
    test::writeFile(prefix / "user.reg", before + "garbage\n");
    EXPECT_FALSE(reg.openKey("Software\\New", KeyOpening::Create));
    EXPECT_EQ(reg.lastErrorKind(), RegistryErrorKind::GetDataFailed);
}

} // namespace
} // namespace vellicor
