/*
 * Tests PrefixChoiceStore, which keeps the chosen Wine prefix as a Prefix key under a [Wine]
 * section of an INI-style file. Each test works under the fixture's temp folder. A save must
 * create missing folders, keep the file's other lines, refuse a file too large to have been read
 * whole, and name the file in its errors. A load yields nothing for a missing, odd or FIFO file.
 */
#include "data/PrefixChoiceStore.h"

#include "Environment.h"
#include "HangGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class PrefixChoiceStoreTest : public ::testing::Test {
protected:
    test::TempDir temp;
};

TEST_F(PrefixChoiceStoreTest, RemembersTheChoiceInAFolderItMakes) {
    const PrefixChoiceStore store(temp / "config/vellicor/vellicor.conf");
    EXPECT_FALSE(store.load()) << "nothing remembered yet";
    // The paths hold non-ASCII text, blanks, a comma, a semicolon, an equals sign, a quote and a
    // backslash, and each must survive a save and load.
    for (const fs::path prefix : {"/home/玩家/Games/魔兽 争霸/pfx", "/home/a/.wine",
                                  "/a,b;c=\"d\"\\e", "/ends in a blank "}) {
        store.save(prefix);
        EXPECT_EQ(store.load(), prefix);
        EXPECT_EQ(PrefixChoiceStore(store.file()).load(), prefix) << "read back by another";
    }
}

TEST_F(PrefixChoiceStoreTest, ASaveKeepsTheFilesOtherLines) {
    const fs::path file = temp / "vellicor.conf";
    test::writeFile(file, "; kept\n[Other]\nKey=5\n\n[Wine]\nPrefix=/old\nLater=x\n");
    PrefixChoiceStore(file).save("/new");
    // Only the Prefix value in [Wine] changes; the comment, the blank line and the other sections
    // come back unchanged.
    EXPECT_EQ(test::readFile(file), "; kept\n[Other]\nKey=5\n\n[Wine]\nPrefix=/new\nLater=x\n");
}

// Only the first part of a file that large is read: writing that part back would lose the rest.
TEST_F(PrefixChoiceStoreTest, AFileTooLargeToKeepWholeIsNotRewritten) {
    const fs::path file = temp / "vellicor.conf";
    // 2 << 20 is 2 MiB of x, enough to pass the part of the file the store reads.
    const std::string large =
        "[Wine]\nPrefix=/old\n[Other]\nKey=" + std::string(2 << 20, 'x') + "\n";
    test::writeFile(file, large);
    EXPECT_THROW(PrefixChoiceStore(file).save("/new"), std::runtime_error);
    EXPECT_EQ(test::readFile(file), large);
}

TEST_F(PrefixChoiceStoreTest, OddFilesRememberNothing) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a relative path", "[Wine]\nPrefix=Games/pfx\n"},
        {"an empty path", "[Wine]\nPrefix=\n"},
        {"no such key", "[Other]\nPrefix=/a\n"},
        {"a list", "[Wine]\nPrefix=/a,/b\n"},
        {"not INI text", "\x01\x02\xff\xfe garbage = = [[\n"},
    };
    for (const auto& c : cases) {
        const fs::path file = temp / "vellicor.conf";
        test::writeFile(file, c.text);
        EXPECT_FALSE(PrefixChoiceStore(file).load()) << c.what;
    }
}

TEST_F(PrefixChoiceStoreTest, AFileThatCannotBeWrittenIsReportedByName) {
    // A plain file stands where the folder should be, so the save cannot create the folder and
    // fails.
    test::writeFile(temp / "not-a-folder", "x");
    const PrefixChoiceStore store(temp / "not-a-folder/vellicor.conf");
    try {
        store.save("/home/a/.wine");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(store.file().string()), std::string::npos) << e.what();
    }
}

// A FIFO there would hang the window and the command line at start: it is passed over at
// once, and a save says what it is.
TEST_F(PrefixChoiceStoreTest, AFifoIsNeitherReadNorWrittenAndNeverWaitedOn) {
    const test::HangGuard guard;
    const fs::path file = temp / "vellicor.conf";
    // The FIFO takes the file's place; opening it could block, so load and save must not wait on
    // it.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const PrefixChoiceStore store(file);
    EXPECT_FALSE(store.load());
    try {
        store.save("/home/a/.wine");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("命名管道"), std::string::npos) << e.what();
    }
    // The save leaves the FIFO in place instead of replacing it.
    EXPECT_TRUE(fs::is_fifo(file));
}

TEST_F(PrefixChoiceStoreTest, DefaultFileIsUnderXdgConfigHome) {
    test::Environment environment;
    environment.set("XDG_CONFIG_HOME", temp.path().c_str());
    // With XDG_CONFIG_HOME set, the default file is vellicor/vellicor.conf under it.
    EXPECT_EQ(PrefixChoiceStore().file(), temp / "vellicor/vellicor.conf");
}

} // namespace
} // namespace vellicor
