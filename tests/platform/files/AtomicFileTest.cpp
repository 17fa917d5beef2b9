/*
 * Tests writeFileAtomically, which replaces a file's whole content or leaves it as it was. The
 * tests check that an existing file keeps its mode and owner, and that a symbolic link is
 * followed, refused or replaced according to the ForeignLink choice and who owns the folder and
 * the named file. Failed writes, failed renames and killed writers must leave the old content, and
 * a message holding the path and the system's reason. Temporary files of ended writers must be
 * swept away. Tests that need to give files to other owners skip unless run as root.
 */
#include "platform/files/AtomicFile.h"

#include "TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellicor {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Counts the folder's entries, dot files included, without going into subfolders. A count of 1
// after a write proves that no temporary file was left beside the target.
std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Returns the what() text of the runtime_error the write throws, or an empty string when it
// succeeds. Exceptions of other types pass through to the test.
std::string messageOf(const std::filesystem::path& file, std::string_view bytes) {
    try {
        writeFileAtomically(file, bytes);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(AtomicFileTest, CreatesAndReplacesLeavingNothingElse) {
    TempDir dir;
    const auto file = dir / "user.reg";
    // The length 11 keeps the embedded NUL ("first" is 5 bytes, the NUL 1, "bytes" 5). Built from
    // the literal alone, the string would end at "first".
    writeFileAtomically(file, std::string("first\0bytes", 11));
    EXPECT_EQ(readFile(file), std::string("first\0bytes", 11));
    writeFileAtomically(file, "second");
    EXPECT_EQ(readFile(file), "second");
    // One entry means the second write took the first file's place and left no temporary file
    // behind.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFileTest, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const auto file = dir / "private";
    writeFile(file, "old");
    ::chmod(file.c_str(), 0600);
    writeFileAtomically(file, "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file-type bits
    // that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(AtomicFileTest, ReplacesTheFileALinkNames) {
    TempDir dir;
    writeFile(dir / "real.reg", "old");
    // The relative target resolves against the link's own folder, so the link names dir/real.reg.
    std::filesystem::create_symlink("real.reg", dir / "link.reg");
    writeFileAtomically(dir / "link.reg", "new");
    // The link is still a link and real.reg holds the new bytes, so the write went through the
    // link instead of replacing it.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.reg"));
    EXPECT_EQ(readFile(dir / "real.reg"), "new");
}

// Links another user planted, as a privileged caller meets them: followed only when that user
// owns the folder the link sits in and the file it names. Otherwise a prefix's file is refused
// and an export replaces the link; the file the link names stays as it was.
TEST(AtomicFileTest, ALinkIsFollowedOnlyWhereItsOwnerOwnsTheFolderAndTheFile) {
    // chown to another uid below needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs files of other users";
    // A bare uid other than root's, used for the planted link's owner; chown needs no account for
    // it.
    constexpr uid_t kOther = 4242;
    // Traces: in the first row the root-owned sticky folder is not the link owner's, so with
    // Replace the link itself becomes a regular file and hive keeps "old". In the last row kOther
    // owns both the folder and hive, so the link is followed and hive gets "new".
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t namedOwner;
        ForeignLink foreignLink;
        bool followed;
        bool refused;
    } cases[] = {
        {"an export into a sticky shared folder", 01777, 0, 0, ForeignLink::Replace, false, false},
        {"a file in a sticky shared folder", 01777, 0, 0, ForeignLink::Refuse, false, true},
        {"the other user's prefix, linked to root's file", 0755, kOther, 0, ForeignLink::Refuse,
         false, true},
        {"the other user's prefix, linked to the user's file", 0755, kOther, kOther,
         ForeignLink::Refuse, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto folder = dir / "folder";
        std::filesystem::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        // The same number is given as both uid and gid.
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
        const auto named = dir / "hive";
        writeFile(named, "old");
        ASSERT_EQ(::chmod(named.c_str(), 0600), 0);
        ASSERT_EQ(::chown(named.c_str(), c.namedOwner, c.namedOwner), 0);
        const auto link = folder / "user.reg";
        std::filesystem::create_symlink(named, link);
        // lchown changes the owner of the link itself, not of hive. This link owner is what the
        // rule compares with the owners of the folder and of hive.
        ASSERT_EQ(::lchown(link.c_str(), kOther, kOther), 0);

        bool refused = false;
        try {
            writeFileAtomically(link, "new", c.foreignLink);
        } catch (const std::runtime_error& error) {
            refused = true;
            // A refusal must name the link path that was passed in, not the file it points to.
            EXPECT_NE(std::string(error.what()).find(link.string()), std::string::npos);
        }
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(readFile(named), c.followed ? "new" : "old");
        struct stat info {};
        ASSERT_EQ(::stat(named.c_str(), &info), 0);
        // However the case ends, hive keeps its owner and its 0600 mode.
        EXPECT_EQ(info.st_uid, c.namedOwner);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        // A case that is neither followed nor refused must have put a regular file holding "new"
        // where the link was.
        const bool replaced = !c.followed && !c.refused;
        EXPECT_EQ(std::filesystem::is_symlink(link), !replaced);
        if (replaced) {
            EXPECT_EQ(readFile(link), "new");
        }
    }
}

TEST(AtomicFileTest, MissingFolderIsReportedWithFileAndCause) {
    TempDir dir;
    const auto file = dir / "absent" / "user.reg";
    // The folder "absent" does not exist, so not even the temporary file can be made.
    const std::string message = messageOf(file, "x");
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    // This is the text systemErrorText gives for ENOENT.
    EXPECT_NE(message.find("文件或文件夹不存在"), std::string::npos) << message;
}

TEST(AtomicFileTest, FailedRenameLeavesTargetAndNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "taken";
    // A non-empty directory sits in the target's place, so the final rename of a file onto it
    // fails.
    std::filesystem::create_directory(target);
    writeFile(target / "inside", "keep");
    const std::string message = messageOf(target, "new");
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(readFile(target / "inside"), "keep");
    // The only entry left is the directory "taken"; the temporary file written before the rename
    // is gone.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A file size limit makes the write itself fail half way.
TEST(AtomicFileTest, FailedWriteKeepsTheOldContent) {
    TempDir dir;
    const auto file = dir / "system.reg";
    writeFile(file, "old content");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ is ignored so that crossing the limit makes the write call fail with EFBIG instead
    // of ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 5000 bytes against a 1000-byte limit makes the write stop part way.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = messageOf(file, std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // This is the text systemErrorText gives for EFBIG.
    EXPECT_NE(message.find("文件太大"), std::string::npos) << message;
    EXPECT_EQ(readFile(file), "old content");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// Runs write in a child process and returns its wait status.
template <typename Write> int statusOfChild(Write write) {
    // The child is a copy of the test process. It runs write and then leaves through _exit, which
    // skips atexit handlers and static destructors.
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
        // The default action ends the child when it writes past the limit. Both the current and
        // maximum limits are set to 1000.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &small);
        writeFileAtomically(file, std::string(5000, 'x'));
    });
    // A normal exit would mean the write never crossed the limit, so only death by SIGXFSZ counts.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(readFile(file), "old content");
    // Even though the writer died mid-write, the folder holds only the target.
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFileTest, RemovesTemporaryFilesOfWritersThatEnded) {
    TempDir dir;
    // The child exits at once and is reaped, so its pid names a writer that has ended.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // Temporary names take the form ".<target>.tmp-<pid>-<counter>". getppid gives a process that
    // is still running.
    const std::string endedWriter = ".user.reg.tmp-" + std::to_string(ended);
    const std::string runningWriter = ".user.reg.tmp-" + std::to_string(::getppid());
    // Only names that match user.reg, carry an ended pid and end in a numeric counter go away. A
    // running pid, this process's own pid, another target's name, a non-numeric pid and a missing
    // counter all stay.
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
    // Writing user.reg is what triggers the sweep of leftover temporary files.
    writeFileAtomically(dir / "user.reg", "new");
    for (const auto& f : files)
        EXPECT_EQ(std::filesystem::exists(dir / f.name), f.stays) << f.name;
    EXPECT_EQ(readFile(dir / "user.reg"), "new");
}

// Run as root (sudo, or a root shell in a Wine prefix of a user), the program must not hand
// the user's registry to root.
TEST(AtomicFileTest, KeepsTheOwnerOfTheFileItReplaces) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    TempDir dir;
    const auto file = dir / "user.reg";
    writeFile(file, "old");
    // The uid and gid differ, so a replacement that swapped them or took root's would fail the
    // checks below.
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
