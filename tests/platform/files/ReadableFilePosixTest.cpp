#include "platform/files/ReadableFile.h"

#include "HangGuard.h"
#include "ReadableFileChecks.h"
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
    test::expectRefused(dir / "fifo", "这是一个命名管道（FIFO），不是普通文件");
    test::expectRefused("/dev/null", "这是一个字符设备，不是普通文件");
    EXPECT_FALSE(ReadableFile(dir / "fifo").missing());
}

} // namespace
} // namespace vellicor
