/*
 * Tests how the registry reaches a prefix while a wineserver runs for it. chooseServerWine picks
 * the wine program that goes with a given server. It takes the wine beside the server, else the
 * one on PATH only when that folder's wineserver resolves to the same file. Otherwise it returns a
 * refusal naming the prefix and the server. The second test runs a lock-holding program as the
 * server and checks that runningWineServer finds it. Registry must then read and write through the
 * wine script's reg export and import; with a server of another build, reads fall back to the
 * files and writes are refused.
 */
#include "platform/registry/ServerWine.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/WineServerLock.h"

#include "Environment.h"
#include "RegistryFixture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {
namespace {

using test::registryError;

// Writes the script with owner-only read, write and execute permissions so it can be run, creating
// parent folders as needed.
void makeProgram(const std::filesystem::path& file, std::string_view script = "#!/bin/sh\n") {
    std::filesystem::create_directories(file.parent_path());
    test::writeFile(file, script);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// Stand-in Wine builds: the server's folder with its wine, one with only Debian's wine64, one
// with none, and a wine on PATH whose folder holds another build's server or this one's.
class ServerWineTest : public test::RegistryFixture {
protected:
    // Holds the test Wine build folders; in the second test it also serves as TMPDIR, where the
    // server's lock is looked for.
    test::TempDir builds;
};

TEST_F(ServerWineTest, TheWineBesideTheServerIsChosenElseOnlyTheSameBuildOnPath) {
    const auto a = builds / "lutris-a" / "bin";
    makeProgram(a / "wineserver");
    makeProgram(a / "wine");
    const auto debian = builds / "debian" / "lib";
    makeProgram(debian / "wineserver64");
    makeProgram(debian / "wine64");
    const auto bare = builds / "bare";
    makeProgram(bare / "wineserver");
    const auto other = builds / "other" / "bin";
    makeProgram(other / "wine");
    makeProgram(other / "wineserver");
    const auto linked = builds / "linked" / "bin";
    std::filesystem::create_directories(linked);
    makeProgram(linked / "wine");
    std::filesystem::create_symlink(bare / "wineserver", linked / "wineserver");

    // Case by case: a's own wine wins over the one on PATH. The wine64 build needs nothing from
    // PATH. bare has no wine, but linked's folder links to bare's server, so linked's wine is
    // taken. other's server is a separate file, so its wine is refused. No PATH wine is refused,
    // and no server is refused whatever PATH holds.
    const struct {
        std::filesystem::path server;
        std::optional<std::filesystem::path> pathWine;
        std::filesystem::path chosen; // empty: refused
    } cases[] = {
        {a / "wineserver", other / "wine", a / "wine"},
        {debian / "wineserver64", std::nullopt, debian / "wine64"},
        {bare / "wineserver", linked / "wine", linked / "wine"},
        {bare / "wineserver", other / "wine", {}},
        {bare / "wineserver", std::nullopt, {}},
        {{}, other / "wine", {}},
    };
    for (const auto& c : cases) {
        const ServerWine choice = chooseServerWine(prefix.path(), c.server, c.pathWine);
        EXPECT_EQ(choice.wine, c.chosen) << c.server;
        if (!c.chosen.empty())
            continue;
        // Each refusal must name the prefix and carry the fixed request text, and also name the
        // server path when one was given.
        EXPECT_NE(choice.refusal.find(prefix.path().string()), std::string::npos) << choice.refusal;
        EXPECT_NE(choice.refusal.find("请先退出"), std::string::npos) << choice.refusal;
        if (!c.server.empty()) {
            EXPECT_NE(choice.refusal.find(c.server.string()), std::string::npos) << choice.refusal;
        }
    }
}

// A stand-in server run from a folder of its own: the registry goes through the stand-in wine
// beside it; a server of another build leaves the files to read and refuses every write.
TEST_F(ServerWineTest, ARunningServerIsReachedThroughItsOwnWine) {
    copyWineFiles();
    test::Environment env;
    env.set("TMPDIR", builds.path().c_str());
    test::writeFile(prefix / "wineserver", "wine-standin");
    struct stat info {};
    ASSERT_EQ(::stat(prefix.path().c_str(), &info), 0);
    char folder[64];
    std::snprintf(folder, sizeof folder, "server-%llx-%llx",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    // Built the same way the registry code finds a running server: TMPDIR, the prefix's wineserver
    // text, then server- and the prefix's device and inode in hex.
    const auto lockFile = builds / "wine-standin" / folder / "lock";
    std::filesystem::create_directories(lockFile.parent_path());

    const auto own = builds / "own";
    std::filesystem::create_directories(own);
    // The helper program becomes the server of this build; it is run with the lock file as its
    // argument.
    std::filesystem::copy_file(VELLICOR_HOLD_WINE_SERVER_LOCK, own / "wineserver");
    // The stand-in's reg, named by its Windows path: export writes one key; import is logged.
    makeProgram(own / "wine", "#!/bin/sh\n"
                              "printf '%s\\n' \"$*\" >> \"$WINEPREFIX/reg.log\"\n"
                              "file=\"$WINEPREFIX/drive_c/windows/temp/${4##*\\\\}\"\n"
                              "[ \"$2\" = export ] && printf 'Windows Registry Editor Version "
                              "5.00\\r\\n\\r\\n[%s]\\r\\n\"Number\"=dword:00000007\\r\\n' \"$3\" "
                              "> \"$file\"\n"
                              "exit 0\n");
    // exec replaces the shell with the server, so the process found through the lock is
    // own/wineserver itself, which processExecutable checks.
    FILE* server = ::popen(
        ("exec " + (own / "wineserver").string() + " '" + lockFile.string() + "' > /dev/null")
            .c_str(),
        "w");
    ASSERT_NE(server, nullptr);
    // Polls up to 500 times at 10 ms, about five seconds, until the server has taken the lock.
    for (int i = 0; i < 500 && runningWineServerLock(prefix.path()).empty(); ++i)
        ::usleep(10000);
    const auto running = runningWineServer(prefix.path());
    ASSERT_TRUE(running);
    EXPECT_EQ(processExecutable(running->pid), own / "wineserver");

    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", KeyOpening::ExistingOnly))
        << reg.lastError();
    // The file holds 0x12345678 while the script's export writes 7, so a read of 7 shows it went
    // through the server.
    EXPECT_EQ(reg.readInteger("Number"), 7) << "read through the server, not the files";
    reg.writeInteger("Number", 8);
    // The script appends each call's arguments to reg.log. The write shows up as an import of a
    // file under C:\windows\temp.
    const std::string log = test::readFile(prefix / "reg.log");
    EXPECT_NE(log.find("C:\\windows\\system32\\reg.exe export "
                       "HKEY_CURRENT_USER\\Software\\Vellicor Fixture"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("C:\\windows\\system32\\reg.exe import C:\\windows\\temp\\"),
              std::string::npos)
        << log;
    ::pclose(server);

    // Another build: its folder holds no wine, and none on PATH is its own.
    const auto foreign = builds / "foreign";
    std::filesystem::create_directories(foreign);
    std::filesystem::copy_file(VELLICOR_HOLD_WINE_SERVER_LOCK, foreign / "wineserver");
    // PATH now holds only a wine whose folder has no wineserver, and the foreign folder has no
    // wine, so no wine matches the running server.
    env.set("PATH", (builds / "other-path").c_str());
    makeProgram(builds / "other-path" / "wine");
    const std::string before = userReg();
    server = ::popen(
        ("exec " + (foreign / "wineserver").string() + " '" + lockFile.string() + "' > /dev/null")
            .c_str(),
        "w");
    ASSERT_NE(server, nullptr);
    for (int i = 0; i < 500 && runningWineServerLock(prefix.path()).empty(); ++i)
        ::usleep(10000);
    Registry other(prefix.path());
    ASSERT_TRUE(other.openKey("Software\\Vellicor Fixture", KeyOpening::ExistingOnly));
    EXPECT_EQ(other.readInteger("Number"), 0x12345678) << "the files, as nothing else can be read";
    // The refusal names both the foreign server and the prefix, and user.reg stays byte for byte
    // as it was.
    const auto [text, reason] = registryError([&] { other.writeInteger("Number", 1); });
    EXPECT_EQ(text, "SRegSetDataFailed");
    EXPECT_NE(reason.find((foreign / "wineserver").string()), std::string::npos) << reason;
    EXPECT_NE(reason.find(prefix.path().string()), std::string::npos) << reason;
    EXPECT_EQ(userReg(), before);
    ::pclose(server);
}

} // namespace
} // namespace vellicor
