/*
 * Tests runningWineServerLock and registry writes to a prefix while a wineserver runs. A fake
 * server is started on a lock file at each place a real one keeps it. The lookup must return that
 * lock only while the server runs. Every test points TMPDIR at its own folder, and folders made
 * outside it are recorded and removed at tear-down.
 */
#include "platform/registry/WineServerLock.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include "Environment.h"
#include "FakeWineServer.h"
#include "RegistryFixture.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellicor {
namespace {

using test::FakeWineServer;
using test::registryError;

// Builds the folder name a server uses for the prefix: "server-" followed by the prefix's device
// and inode numbers in hex.
std::string serverFolder(const std::filesystem::path& prefix) {
    struct stat info {};
    ::stat(prefix.c_str(), &info);
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return name;
}

class WineServerLockTest : public test::RegistryFixture {
protected:
    void SetUp() override { env_.set("TMPDIR", tmp.path().c_str()); }
    void TearDown() override {
        // Folders are removed in reverse order of registration, so one made inside an
        // earlier-registered folder goes first.
        for (auto folder = cleanUp_.rbegin(); folder != cleanUp_.rend(); ++folder)
            std::filesystem::remove_all(*folder);
    }
    // A folder outside the test's own temporary folder, removed after the test.
    std::filesystem::path removeAfterwards(std::filesystem::path folder) {
        cleanUp_.push_back(folder);
        return folder;
    }

    test::TempDir tmp;

private:
    test::Environment env_;
    std::vector<std::filesystem::path> cleanUp_;
};

// Where servers keep their lock: upstream Wine, and Debian's Wine with and without TMPDIR.
TEST_F(WineServerLockTest, FindsTheLockOfARunningServerInEachLayout) {
    const std::string server = serverFolder(prefix.path());
    const std::string recorded = "wine-" + server;
    // The name written in the prefix's wineserver file is the folder that the last two layouts put
    // the server folder in.
    test::writeFile(prefix / "wineserver", recorded);
    // Upstream Wine refuses a /tmp/.wine-<uid> that others may enter: make it as Wine does.
    const std::filesystem::path upstream = "/tmp/.wine-" + std::to_string(::getuid());
    // mkdir fails where the folder already exists; only a folder this test made is removed
    // afterwards.
    if (::mkdir(upstream.c_str(), 0700) == 0)
        removeAfterwards(upstream);
    const std::filesystem::path lockFiles[] = {
        removeAfterwards(upstream / server) / "lock",
        tmp / recorded / server / "lock",
        removeAfterwards("/tmp/" + recorded) / server / "lock",
    };
    for (const auto& lockFile : lockFiles) {
        // No server runs yet, so no lock may be found.
        EXPECT_EQ(runningWineServerLock(prefix.path()), std::filesystem::path());
        FakeWineServer running(lockFile);
        EXPECT_EQ(runningWineServerLock(prefix.path()), lockFile);
        running.stop();
        EXPECT_EQ(runningWineServerLock(prefix.path()), std::filesystem::path())
            << "a lock file left behind by a server that ended means nothing";
    }
}

TEST_F(WineServerLockTest, WritesAreRefusedWhileTheServerRuns) {
    copyWineFiles();
    const std::string before = userReg();
    // With this recorded name and TMPDIR set, the lock lives under tmp/wine-fake/<server folder>.
    test::writeFile(prefix / "wineserver", "wine-fake");
    FakeWineServer running(tmp / "wine-fake" / serverFolder(prefix.path()) / "lock");

    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", KeyOpening::Create));
    EXPECT_EQ(reg.readInteger("Number"), 0x12345678) << "reading is harmless";
    // The refused write throws; its text and reason are checked below.
    const auto [text, reason] = registryError([&] { reg.writeInteger("Number", 1); });
    EXPECT_EQ(text, "SRegSetDataFailed");
    EXPECT_NE(reason.find("wineserver"), std::string::npos) << reason;
    // Creating a key is refused as well, reported through lastError instead of a throw.
    EXPECT_FALSE(reg.openKey("Software\\New Key", KeyOpening::Create));
    EXPECT_NE(reg.lastError().find("wineserver"), std::string::npos) << reg.lastError();
    // The user registry file is byte for byte what it was before.
    EXPECT_EQ(userReg(), before);

    running.stop();
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", KeyOpening::Create));
    reg.writeInteger("Number", 1);
    EXPECT_EQ(reg.readInteger("Number"), 1);
}

} // namespace
} // namespace vellicor
