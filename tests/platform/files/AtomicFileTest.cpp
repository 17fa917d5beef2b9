#include "platform/files/AtomicFile.h"

#include "AtomicFileChecks.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using test::entriesIn;
using test::messageOf;
using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(AtomicFileTest, CreatesAndReplacesLeavingNothingElse) {
    TempDir dir;
    const auto file = dir / "user.reg";
    writeFileAtomically(file, std::string("first\0bytes", 11));
    EXPECT_EQ(readFile(file), std::string("first\0bytes", 11));
    writeFileAtomically(file, "second");
    EXPECT_EQ(readFile(file), "second");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// The cause is the system's own text (on Linux, in Chinese: AtomicFilePosixTest.cpp).
TEST(AtomicFileTest, MissingFolderIsReportedWithFileAndCause) {
    TempDir dir;
    const auto file = dir / "absent" / "user.reg";
    const std::string message = messageOf(file, "x");
    const std::size_t name = message.find(file.string());
    ASSERT_NE(name, std::string::npos) << message;
    const std::size_t cause = message.find("：", name);
    ASSERT_NE(cause, std::string::npos) << message;
    EXPECT_GT(message.size(), cause + std::string_view("：").size()) << message;
}

TEST(AtomicFileTest, FailedRenameLeavesTargetAndNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "taken";
    std::filesystem::create_directory(target);
    writeFile(target / "inside", "keep");
    const std::string message = messageOf(target, "new");
    EXPECT_NE(message.find(target.string()), std::string::npos) << message;
    EXPECT_EQ(readFile(target / "inside"), "keep");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

} // namespace
} // namespace vellicor
