/*
 * Tests `writeFileAtomically` on real files in a temporary folder. Binary content should be
 * written exactly. Afterwards the folder should hold only the target. The replaced file's
 * permission bits should be kept, and a symlink should stay a link while its target gets the new
 * bytes. Every failure should throw `runtime_error` naming the file and the system's error text,
 * with the old content kept and no extra file left beside it.
 */
#include "platform/registry/AtomicFile.h"

#include "TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace vellicor {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Counts the direct entries of a folder, so a test can show no other file was left next to the
// target.
std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Returns the exception text, or an empty string if the write succeeded, so a test can look for
// both the path and the cause in one message.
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
    // The length 11 keeps the bytes after the embedded NUL, showing the write goes by size, not by
    // C string.
    writeFileAtomically(file, std::string("first\0bytes", 11));
    EXPECT_EQ(readFile(file), std::string("first\0bytes", 11));
    writeFileAtomically(file, "second");
    EXPECT_EQ(readFile(file), "second");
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
    // Masking with 07777 drops the file-type bits, so only the permission bits are compared.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(AtomicFileTest, ReplacesTheFileALinkNames) {
    TempDir dir;
    writeFile(dir / "real.reg", "old");
    // The link is relative, so the write must follow it from the link's own folder to `real.reg`.
    std::filesystem::create_symlink("real.reg", dir / "link.reg");
    writeFileAtomically(dir / "link.reg", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.reg"));
    EXPECT_EQ(readFile(dir / "real.reg"), "new");
}

TEST(AtomicFileTest, MissingFolderIsReportedWithFileAndCause) {
    TempDir dir;
    const auto file = dir / "absent" / "user.reg";
    const std::string message = messageOf(file, "x");
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    // "No such file or directory" is the system's text for a missing path, so the cause is taken
    // from the failed call, not a fixed message.
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
}

TEST(AtomicFileTest, FailedRenameLeavesTargetAndNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "taken";
    // A non-empty folder sits at the target name, so replacing it fails. Its content stays and no
    // extra file remains in `dir`.
    std::filesystem::create_directory(target);
    writeFile(target / "inside", "keep");
    const std::string message = messageOf(target, "new");
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(readFile(target / "inside"), "keep");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A file size limit makes the write itself fail half way.
TEST(AtomicFileTest, FailedWriteKeepsTheOldContent) {
    // With a soft file-size limit of 1000 bytes and `SIGXFSZ` ignored, writing 5000 bytes fails
    // with "File too large" instead of the process being killed. The limit and the handler are put
    // back right after the write, before any check.
    TempDir dir;
    const auto file = dir / "system.reg";
    writeFile(file, "old content");
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = messageOf(file, std::string(5000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(readFile(file), "old content");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

} // namespace
} // namespace vellicor
