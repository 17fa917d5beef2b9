/*
 * Tests PrefixChoiceStore, which keeps the chosen prefix in an INI file. The tests cover saving
 * and loading through folders it creates, files with unusable contents that load as nothing, a
 * save that fails with the file named in a std::runtime_error, a FIFO in the file's place, and a
 * default file location taken from XDG_CONFIG_HOME. Each test runs in a fresh temporary folder
 * owned by the fixture.
 */
#include "app/PrefixChoiceStore.h"

#include "HangGuard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace vellicor {
namespace {

namespace fs = std::filesystem;

class PrefixChoiceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    // QFile::encodeName turns the folder into the file system's own bytes, so paths built from it
    // compare equal to the store's.
    fs::path dir() const { return fs::path(QFile::encodeName(temp.path()).toStdString()); }

    QTemporaryDir temp;
};

TEST_F(PrefixChoiceStoreTest, RemembersTheChoiceInAFolderItMakes) {
    const PrefixChoiceStore store(dir() / "config/vellicor/vellicor.conf");
    // Before any save, load gives an empty result.
    EXPECT_FALSE(store.load()) << "nothing remembered yet";
    for (const fs::path prefix : {"/home/玩家/Games/魔兽 争霸/pfx", "/home/a/.wine"}) {
        store.save(prefix);
        EXPECT_EQ(store.load(), prefix);
        // A second store on the same file reads the value too, so it was written to disk and not
        // only kept in memory.
        EXPECT_EQ(PrefixChoiceStore(store.file()).load(), prefix) << "read back by another";
    }
}

TEST_F(PrefixChoiceStoreTest, OddFilesRememberNothing) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a relative path", "[Wine]\nPrefix=Games/pfx\n"},
        {"an empty path", "[Wine]\nPrefix=\n"},
        {"no such key", "[Other]\nPrefix=/a\n"},
        {"not INI text", "\x01\x02\xff\xfe garbage = = [[\n"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir() / "vellicor.conf";
        // Each case overwrites the same file, so one case's text never mixes with the next.
        std::ofstream(file, std::ios::trunc) << c.text;
        EXPECT_FALSE(PrefixChoiceStore(file).load()) << c.what;
    }
}

TEST_F(PrefixChoiceStoreTest, AFileThatCannotBeWrittenIsReportedByName) {
    // A plain file stands where the store needs a folder, so the save cannot make its path.
    std::ofstream(dir() / "not-a-folder") << "x";
    const PrefixChoiceStore store(dir() / "not-a-folder/vellicor.conf");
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
    const fs::path file = dir() / "vellicor.conf";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const PrefixChoiceStore store(file);
    EXPECT_FALSE(store.load());
    try {
        store.save("/home/a/.wine");
        // ADD_FAILURE instead of FAIL, because FAIL returns and would skip the FIFO check at the
        // end.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("命名管道"), std::string::npos) << e.what();
    }
    // The FIFO is left in place, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(file));
}

TEST_F(PrefixChoiceStoreTest, DefaultFileIsUnderXdgConfigHome) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", temp.path().toUtf8());
    EXPECT_EQ(PrefixChoiceStore().file(), dir() / "vellicor/vellicor.conf");
    // A null value means the variable was unset before the test, so it is unset again rather than
    // set to empty.
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
}

} // namespace
} // namespace vellicor
