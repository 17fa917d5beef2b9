/*
 * Checks how prefix locking and registry opening react when the prefix holds files of the wrong
 * kind or cannot be written to. The wrong files are FIFOs in place of user.reg or system.reg, and
 * a lock file that is a symbolic link, a FIFO or a folder. The unwritable cases are a folder
 * refused by permission, one marked immutable, and one under a read-only mount. Each check builds
 * a PrefixLock or Registry on a temporary prefix and reads the reason from what it throws, mostly
 * through lockRefusal. Tests whose setup this machine or user cannot make skip themselves rather
 * than fail.
 */
#include "platform/registry/PrefixLock.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include "HangGuard.h"
#include "RegistryFixture.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellicor {
namespace {

using test::registryError;
using ::testing::HasSubstr;
using ::testing::Not;

// Creates the FIFO with owner-only mode and fails the test with the path when mkfifo does not
// return 0.
void makeFifo(const std::filesystem::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// The reason a write into prefix is refused for, or "" when it is not.
std::string lockRefusal(const std::filesystem::path& prefix) {
    // Locking and unlocking at once lets registryError catch a refusal from lock(); when nothing
    // is thrown its reason member is empty, so "" comes back.
    PrefixLock lock(prefix);
    return registryError([&] {
               lock.lock();
               lock.unlock();
           })
        .second;
}

class OddPrefixFilesTest : public test::RegistryFixture {};

// A FIFO where a registry file should be is refused by name, at once, and left as it is.
TEST_F(OddPrefixFilesTest, AFifoForARegistryFileIsRefusedWithoutWaiting) {
    const test::HangGuard guard;
    // The FIFO named system.reg is only consulted once the root is HKLM, so that case switches the
    // root before opening.
    for (const char* name : {"user.reg", "system.reg"}) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        makeFifo(dir / name);
        Registry reg(dir.path());
        if (std::string(name) == "system.reg")
            reg.setRootKey(RootKey::LocalMachine);
        EXPECT_FALSE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
        EXPECT_THAT(reg.lastError(), HasSubstr((dir / name).string()));
        EXPECT_THAT(reg.lastError(), HasSubstr("命名管道"));
        // The FIFO must still be there afterwards, neither replaced nor removed by the failed
        // open.
        EXPECT_TRUE(std::filesystem::is_fifo(dir / name));
    }
}

// A dangling link is refused, and so is a link whose target exists; in neither case may the target
// be created or its content changed.
TEST_F(OddPrefixFilesTest, ALockFileThatIsALinkIsNeitherFollowedNorCreated) {
    const test::TempDir elsewhere;
    const auto target = elsewhere / "nologin";
    std::filesystem::create_symlink(target, prefix / ".vellicor.lock");
    EXPECT_THAT(lockRefusal(prefix.path()), HasSubstr("符号链接"));
    EXPECT_FALSE(std::filesystem::exists(target)) << "the link's target must not be made";

    test::writeFile(target, "keep");
    EXPECT_THAT(lockRefusal(prefix.path()), HasSubstr("符号链接"));
    EXPECT_EQ(test::readFile(target), "keep");
}

TEST_F(OddPrefixFilesTest, ALockFileThatIsNoRegularFileIsRefused) {
    const test::HangGuard guard;
    // Each case pairs the wording the refusal must contain with a function that makes the
    // non-regular lock file.
    const struct {
        const char* kind;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"命名管道", [](const std::filesystem::path& p) { makeFifo(p); }},
        {"文件夹", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        c.make(dir / ".vellicor.lock");
        const std::string why = lockRefusal(dir.path());
        EXPECT_THAT(why, HasSubstr(c.kind));
        EXPECT_THAT(why, HasSubstr((dir / ".vellicor.lock").string()));
    }
}

TEST_F(OddPrefixFilesTest, ARegularLockFileStillWorks) {
    EXPECT_EQ(lockRefusal(prefix.path()), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / ".vellicor.lock"));
}

// Where no lock file can be made, the reason is why it cannot, not that there is none. The
// tests run as root, whom file modes do not stop; sysfs refuses new files even to root.
TEST_F(OddPrefixFilesTest, AFolderWithoutPermissionSaysSo) {
    const std::filesystem::path sys = "/sys/kernel";
    // Probes whether creating a file here fails with EACCES; if it succeeds or fails for another
    // reason the expectations below would not hold, so the test skips after closing any file it
    // made.
    const int fd = ::open((sys / ".vellicor.lock").c_str(), O_RDWR | O_CREAT, 0666);
    if (fd >= 0 || errno != EACCES) {
        if (fd >= 0)
            ::close(fd);
        GTEST_SKIP() << "no folder here refuses a new file with \"Permission denied\"";
    }
    const std::string why = lockRefusal(sys);
    EXPECT_THAT(why, HasSubstr("没有权限"));
    EXPECT_THAT(why, HasSubstr("无法写入 Wine 前缀 \"" + sys.string() + "\""));
    // A failed O_CREAT must be reported as a refused write to the prefix, not as a missing or bad
    // lock file.
    EXPECT_THAT(why, Not(HasSubstr("锁文件")));
    EXPECT_THAT(why, Not(HasSubstr("No such file")));
    EXPECT_THAT(why, Not(HasSubstr("不存在")));
}

TEST_F(OddPrefixFilesTest, AnImmutableFolderSaysTheOperationIsNotPermitted) {
    const int dirFd = ::open(prefix.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    int flags = 0;
    // The comma operator sets the immutable bit in the fetched flags before writing them back;
    // either ioctl failing means no immutable folder can be made here.
    if (::ioctl(dirFd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ::ioctl(dirFd, FS_IOC_SETFLAGS, &flags) != 0)) {
        ::close(dirFd);
        GTEST_SKIP() << "this file system or this user cannot make a folder immutable";
    }
    const std::string why = lockRefusal(prefix.path());
    // The flag is cleared right after the lock attempt and before any expectation, so the folder
    // never stays immutable past this test.
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(dirFd, FS_IOC_SETFLAGS, &flags);
    ::close(dirFd);
    EXPECT_THAT(why, HasSubstr("操作不被允许"));
    EXPECT_THAT(why, HasSubstr("无法写入 Wine 前缀"));
    EXPECT_THAT(why, Not(HasSubstr("锁文件")));
    EXPECT_THAT(why, Not(HasSubstr("不存在")));
}

// A read-only mount, made in a mount namespace of a child of its own so that nothing else
// sees it; the child writes back the reason its lock was refused for.
TEST_F(OddPrefixFilesTest, AReadOnlyFileSystemSaysSo) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The child does the mounting so that its namespace, and the read-only mount in it, vanish
    // when it exits.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        const char* dir = prefix.path().c_str();
        // This marker differs from any reason and from "", which means the lock was granted.
        std::string why = "\x01"; // could not mount
        // The steps are: a new mount namespace, private propagation so new mounts stay inside it,
        // a bind mount of the prefix on itself, then a read-only remount of that bind. The lock is
        // tried only when all four succeed.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount(dir, dir, nullptr, MS_BIND, nullptr) == 0 &&
            ::mount(nullptr, dir, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
            why = lockRefusal(prefix.path());
        // _exit ends the forked copy without running the test framework's teardown or static
        // destructors a second time.
        [[maybe_unused]] auto written = ::write(pipeFds[1], why.data(), why.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string why;
    char buffer[512];
    // Reading stops at end of file, which comes only because the parent closed its own write end
    // and the child's closes as it exits; pieces of a long reason are joined.
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        why.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (why == "\x01")
        GTEST_SKIP() << "no private read-only mount can be made here (needs CAP_SYS_ADMIN)";
    EXPECT_THAT(why, HasSubstr("只读文件系统"));
    EXPECT_THAT(why, HasSubstr("无法写入 Wine 前缀"));
    EXPECT_THAT(why, Not(HasSubstr("锁文件")));
    EXPECT_THAT(why, Not(HasSubstr("不存在")));
}

} // namespace
} // namespace vellicor
