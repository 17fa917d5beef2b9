/*
 * POSIX tests of writeFileAtomically under broken writes: a missing folder, a file size limit, a
 * writer killed by SIGXFSZ, leftover temporary files, symlinks, and ownership. After each one the
 * target must keep its old content, or take the new content with its mode, owner and link kept,
 * and the folder must hold nothing but the target.
 */
#include "platform/files/AtomicFile.h"

#include "AtomicFileChecks.h"
#include "TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellicor {
namespace {

using test::entriesIn;
using test::messageOf;
using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(AtomicFileTest, MissingFolderIsToldInChinese) {
    TempDir dir;
    const std::string message = messageOf(dir / "absent" / "user.reg", "x");
    EXPECT_NE(message.find("文件或文件夹不存在"), std::string::npos) << message;
}

TEST(AtomicFileTest, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const auto file = dir / "private";
    writeFile(file, "old");
    ::chmod(file.c_str(), 0600);
    writeFileAtomically(file, "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(AtomicFileTest, ReplacesTheFileALinkNames) {
    TempDir dir;
    writeFile(dir / "real.reg", "old");
    // The link is relative to dir. After the write it must still be a link, with real.reg holding
    // the new bytes.
    std::filesystem::create_symlink("real.reg", dir / "link.reg");
    writeFileAtomically(dir / "link.reg", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.reg"));
    EXPECT_EQ(readFile(dir / "real.reg"), "new");
}

// A file size limit makes the write itself fail half way.
TEST(AtomicFileTest, FailedWriteKeepsTheOldContent) {
    TempDir dir;
    const auto file = dir / "system.reg";
    writeFile(file, "old content");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, going over the limit makes the write fail with EFBIG rather than end
    // the test process. The limit and handler are restored before any EXPECT runs.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = messageOf(file, std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find("文件太大"), std::string::npos) << message;
    EXPECT_EQ(readFile(file), "old content");
    // A single entry shows that the temporary file from the failed write is gone.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// Runs write in a child process and returns its wait status.
template <typename Write> int statusOfChild(Write write) {
    // The child ends with _exit, so the parent's atexit handlers and buffered output are not run a
    // second time.
    const pid_t child = ::fork();
    if (child == 0) {
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// A writer killed in the middle of its write (here by a file size limit, whose signal ends a
// process by default) leaves the old content and no stray file.
TEST(AtomicFileTest, AWriterKilledHalfWayLeavesNothingBehind) {
    TempDir dir;
    const auto file = dir / "user.reg";
    writeFile(file, "old content");
    const int status = statusOfChild([&] {
        // With SIG_DFL in the child, the 1000-byte limit ends it during the 5000-byte write. The
        // soft and hard limits are both set, so the child cannot raise them again.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        writeFileAtomically(file, std::string(5000, 'x'));
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(readFile(file), "old content");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// The write removes only temporary files named .user.reg.tmp-<pid>-<n> whose pid belongs to an
// ended process. Files of a running pid, another target, a non-numeric pid or no -<n> suffix all
// stay.
TEST(AtomicFileTest, RemovesTemporaryFilesOfWritersThatEnded) {
    TempDir dir;
    // Forking a child that exits at once and reaping it yields the pid of a process that has
    // ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string endedWriter = ".user.reg.tmp-" + std::to_string(ended);
    // The parent of the test process is still running, so its files must stay.
    const std::string runningWriter = ".user.reg.tmp-" + std::to_string(::getppid());
    const struct {
        std::string name;
        bool stays;
    } files[] = {
        {endedWriter + "-0", false},
        {endedWriter + "-17", false},
        {runningWriter + "-0", true},
        {".user.reg.tmp-" + std::to_string(::getpid()) + "-3", true},
        {".system.reg.tmp-" + std::to_string(ended) + "-0", true},
        {".user.reg.tmp-x-0", true},
        {endedWriter, true},
    };
    for (const auto& f : files)
        writeFile(dir / f.name, "partial");
    writeFileAtomically(dir / "user.reg", "new");
    for (const auto& f : files)
        EXPECT_EQ(std::filesystem::exists(dir / f.name), f.stays) << f.name;
    EXPECT_EQ(readFile(dir / "user.reg"), "new");
}

// Run as root (sudo, or a root shell in a Wine prefix of a user), the program must not hand
// the user's registry to root.
TEST(AtomicFileTest, KeepsTheOwnerOfTheFileItReplaces) {
    // Giving a file to another owner needs root, so the test skips otherwise. The new file must
    // take the user and group ids set on the old one.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    TempDir dir;
    const auto file = dir / "user.reg";
    writeFile(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    writeFileAtomically(file, "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(readFile(file), "new");
}

} // namespace
} // namespace vellicor
