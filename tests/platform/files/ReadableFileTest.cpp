/*
 * Tests systemErrorText, which gives its own texts for common errno values and strerror's text for
 * the rest. Also tests ReadableFile, which reads at most a given number of bytes from a regular
 * file. A folder or an absent path is refused with a problem text, and missing() tells absence
 * apart from a refusal.
 */
#include "platform/files/ReadableFile.h"
#include "platform/SystemErrorText.h"

#include "ReadableFileChecks.h"
#include "TempDir.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>

namespace vellicor {
namespace {

using test::TempDir;
using test::writeFile;

// The common errors are told in Chinese, the rest in the system's words.
TEST(SystemErrorTextTest, CommonErrorsAreChinese) {
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "文件或文件夹不存在"}, {EACCES, "没有权限"},     {EPERM, "操作不被允许"},
        {EROFS, "只读文件系统"},        {ENOSPC, "磁盘空间不足"}, {EFBIG, "文件太大"},
        {EBUSY, "设备或资源忙"},
    };
    // strerror in the message shows which errno a failing row was.
    for (const auto& c : cases)
        EXPECT_EQ(systemErrorText(c.error), c.text) << std::strerror(c.error);
    // Values outside the table fall back to strerror's text unchanged.
    EXPECT_EQ(systemErrorText(EINVAL), std::strerror(EINVAL));
    EXPECT_EQ(systemErrorText(ECONNREFUSED), std::strerror(ECONNREFUSED));
}

TEST(ReadableFileTest, ReadsARegularFileUpToTheLimit) {
    TempDir dir;
    writeFile(dir / "f", "0123456789");
    ReadableFile whole(dir / "f");
    ASSERT_TRUE(whole.ok()) << whole.problem();
    EXPECT_EQ(whole.readAtMost(100), "0123456789");
    ReadableFile head(dir / "f");
    // A limit below the size returns only the first bytes, here 4 of 10.
    EXPECT_EQ(head.readAtMost(4), "0123");
    // A successful read leaves the problem text empty.
    EXPECT_EQ(head.problem(), "");
}

// A folder, or nothing at all, is refused by what it is.
TEST(ReadableFileTest, RefusesAFolderAndAMissingFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    test::expectRefused(dir / "folder", "这是一个文件夹");
    test::expectRefused(dir / "missing", "文件或文件夹不存在");
    // Only the absent path reports missing(); the folder exists but is refused.
    EXPECT_TRUE(ReadableFile(dir / "missing").missing());
    EXPECT_FALSE(ReadableFile(dir / "folder").missing());
}

} // namespace
} // namespace vellicor
