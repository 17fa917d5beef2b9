/*
 * Tests renameWithoutReplacing, which moves a file to a new name and returns the name it used. A
 * taken name gets a numbered suffix instead of being overwritten. On failure it throws a
 * runtime_error naming the source, and the source is left in place.
 */
#include "platform/files/SafeRename.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(SafeRenameTest, TakenNamesGetTheNextNumber) {
    TempDir dir;
    writeFile(dir / "list.old", "first");
    writeFile(dir / "list.old-2", "second");
    writeFile(dir / "list", "third");
    // With list.old and list.old-2 both taken, the file goes to list.old-3, and neither taken file
    // is touched.
    EXPECT_EQ(renameWithoutReplacing(dir / "list", dir / "list.old"), dir / "list.old-3");
    EXPECT_EQ(readFile(dir / "list.old"), "first");
    EXPECT_EQ(readFile(dir / "list.old-2"), "second");
    EXPECT_EQ(readFile(dir / "list.old-3"), "third");
    EXPECT_FALSE(std::filesystem::exists(dir / "list"));

    writeFile(dir / "list", "fourth");
    // A free name is used as given, with no suffix.
    EXPECT_EQ(renameWithoutReplacing(dir / "list", dir / "list.new"), dir / "list.new");
    EXPECT_EQ(readFile(dir / "list.new"), "fourth");
}

TEST(SafeRenameTest, FailureNamesTheFileAndLeavesIt) {
    TempDir dir;
    writeFile(dir / "list", "kept");
    try {
        renameWithoutReplacing(dir / "list", dir / "absent" / "list.old");
        FAIL() << "renamed into a missing folder";
    } catch (const std::runtime_error& error) {
        // The message must name the file being moved, not the destination.
        EXPECT_NE(std::string(error.what()).find((dir / "list").string()), std::string::npos)
            << error.what();
    }
    // The failed rename left the source where it was, with its content.
    EXPECT_EQ(readFile(dir / "list"), "kept");
}

} // namespace
} // namespace vellicor
