#include "platform/files/ReadableFile.h"

#include "HangGuard.h"
#include "TempDir.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace vellicor {
namespace {

using test::TempDir;
using test::writeFile;

TEST(ReadableFileTest, FollowsLinks) {
    TempDir dir;
    writeFile(dir / "f", "0123456789");
    std::filesystem::create_symlink(dir / "f", dir / "link");
    EXPECT_EQ(ReadableFile(dir / "link").readAtMost(100), "0123456789") << "links are followed";
}

// Anything but a regular file is refused, at once and without opening it, by what it is.
TEST(ReadableFileTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const test::HangGuard guard;
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    const struct {
        std::filesystem::path path;
        const char* problem;
    } cases[] = {
        {dir / "fifo", "这是一个命名管道（FIFO），不是普通文件"},
        {dir / "folder", "这是一个文件夹"},
        {"/dev/null", "这是一个字符设备，不是普通文件"},
        {dir / "missing", "文件或文件夹不存在"},
    };
    for (const auto& c : cases) {
        ReadableFile file(c.path);
        EXPECT_FALSE(file.ok()) << c.path;
        EXPECT_EQ(file.problem(), c.problem) << c.path;
        EXPECT_EQ(file.readAtMost(10), std::nullopt) << c.path;
    }
    EXPECT_TRUE(ReadableFile(dir / "missing").missing());
    EXPECT_FALSE(ReadableFile(dir / "fifo").missing());
}

} // namespace
} // namespace vellicor
