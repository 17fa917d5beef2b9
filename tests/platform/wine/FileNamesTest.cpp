/*
 * Checks that file look-ups ignore case across ASCII and UTF-8 names, and that only regular files,
 * directly or through links, count as existing files.
 */
#include "platform/wine/FileNames.h"

#include "FakePrefix.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(FileNamesTest, FindsTheExactNameFirstThenAnyCase) {
    test::TempDir dir;
    test::makeFile(dir / "War3.exe");
    test::makeFile(dir / "war3.EXE");
    test::makeFile(dir / "\xe6\xb8\xb8\xe6\x88\x8f.txt"); // 游戏.txt
    std::filesystem::create_directory(dir / "Save");

    EXPECT_EQ(findEntryIgnoringCase(dir.path(), u"War3.exe"), dir / "War3.exe");
    // With two names differing only in case, each exact spelling wins over the other.
    EXPECT_EQ(findEntryIgnoringCase(dir.path(), u"war3.EXE"), dir / "war3.EXE");
    const auto other = findEntryIgnoringCase(dir.path(), u"WAR3.exe");
    ASSERT_TRUE(other);
    // For a spelling that matches neither exactly, either of the two is accepted.
    EXPECT_TRUE(*other == dir / "War3.exe" || *other == dir / "war3.EXE") << *other;
    EXPECT_EQ(findEntryIgnoringCase(dir.path(), u"SAVE"), dir / "Save");
    EXPECT_EQ(findEntryIgnoringCase(dir.path(), u"\u6e38\u620f.TXT"),
              dir / "\xe6\xb8\xb8\xe6\x88\x8f.txt");
    // A name that is only a prefix of an entry does not match, and a missing folder gives nullopt
    // rather than an error.
    EXPECT_EQ(findEntryIgnoringCase(dir.path(), u"war3.ex"), std::nullopt);
    EXPECT_EQ(findEntryIgnoringCase(dir / "missing", u"war3.exe"), std::nullopt);
}

TEST(FileNamesTest, AFolderIsNoExistingFile) {
    test::TempDir dir;
    test::makeFile(dir / "file");
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink(dir / "file", dir / "link");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");

    // Links are followed: one to a file counts, while a dangling link, a folder or an empty path
    // does not.
    EXPECT_TRUE(isExistingFile(dir / "file"));
    EXPECT_TRUE(isExistingFile(dir / "link"));
    EXPECT_FALSE(isExistingFile(dir / "folder"));
    EXPECT_FALSE(isExistingFile(dir / "dangling"));
    EXPECT_FALSE(isExistingFile(dir / "missing"));
    EXPECT_FALSE(isExistingFile(""));
}

} // namespace
} // namespace vellicor
