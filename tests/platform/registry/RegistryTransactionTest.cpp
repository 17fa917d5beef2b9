/*
 * Tests RegistryTransaction, which gathers a Registry object's writes and key creations and puts
 * them into user.reg or system.reg only on commit. A ReplacementCounter watches the prefix folder
 * for files renamed into place: one rename per file shows that a whole batch landed as a single
 * replacement, and zero shows that nothing was written. Writes inside a transaction are readable
 * at once through the same object and are dropped if it ends without commit. The transaction holds
 * the prefix lock from its start, so other objects' writes are refused until it ends. A commit
 * refused because a wineserver runs leaves both files unchanged.
 */
#include "platform/registry/RegistryTransaction.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include "Environment.h"
#include "FakeWineServer.h"
#include "RegistryFixture.h"

#include <cstdio>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {
namespace {

using namespace std::chrono_literals;
using test::registryError;

const std::string kSettingsKey = "Software\\Vellicor";

// Counts how often a file of the folder is put in place by a rename: one per replacement.
class ReplacementCounter {
public:
    // Watches only IN_MOVED_TO on the folder, so each rename that lands a file there counts once.
    explicit ReplacementCounter(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~ReplacementCounter() { ::close(fd_); }
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    // Drains every queued event without blocking and adds each to a running count per name, then
    // returns the total for name. A name never seen returns 0.
    int of(const std::string& name) {
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    ++counts_[event->name];
                // Events vary in length: the fixed header plus len bytes of name with its padding.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts_[name];
    }

private:
    int fd_;
    std::map<std::string, int> counts_;
};

class RegistryTransactionTest : public test::RegistryFixture {};

TEST_F(RegistryTransactionTest, ManyValuesInSeveralKeysAreOneReplacement) {
    copyWineFiles();
    ReplacementCounter replaced(prefix.path());
    Registry reg(prefix.path());
    RegistryTransaction batch(reg);
    // With one argument, openKey creates a missing key. The creation is held in the transaction
    // together with the values.
    ASSERT_TRUE(reg.openKey(kSettingsKey)) << "a new key, made with the rest";
    for (int i = 0; i < 13; ++i)
        reg.writeInteger("Value" + std::to_string(i), i);
    reg.writeString("W3File", "C:\\war3.exe");
    EXPECT_EQ(reg.readInteger("Value12"), 12) << "seen before they are written";
    // false opens only an existing key.
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", false));
    reg.writeInteger("Number", 7);
    EXPECT_EQ(replaced.of("user.reg"), 0);
    batch.commit();
    // One commit puts all 15 writes (13 values, W3File and Number) across both keys into user.reg
    // with a single rename.
    EXPECT_EQ(replaced.of("user.reg"), 1);
    EXPECT_EQ(replaced.of("system.reg"), 0);

    Registry reader(prefix.path());
    ASSERT_TRUE(reader.openKey(kSettingsKey, false));
    EXPECT_EQ(reader.readInteger("Value0"), 0);
    EXPECT_EQ(reader.readInteger("Value12"), 12);
    EXPECT_EQ(reader.readString("W3File"), "C:\\war3.exe");
    ASSERT_TRUE(reader.openKey("Software\\Vellicor Fixture", false));
    EXPECT_EQ(reader.readInteger("Number"), 7);
}

// Writing what is stored already (the settings at every exit) leaves the file as it is: only
// the keys' times would differ.
TEST_F(RegistryTransactionTest, WritesThatChangeNothingReplaceNothing) {
    copyWineFiles();
    const std::string before = userReg();
    // The inode is recorded so that the test can later prove user.reg was not replaced, even by a
    // byte-identical copy.
    struct stat was {};
    ASSERT_EQ(::stat((prefix / "user.reg").c_str(), &was), 0);
    ReplacementCounter replaced(prefix.path());
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", false));
    // These match what the copied file holds, so even outside a transaction they replace nothing.
    reg.writeInteger("Number", 0x12345678);
    reg.writeString("", "default");
    {
        RegistryTransaction batch(reg);
        // A name differing only in case, and a change undone before commit, still leave the final
        // contents equal to the file's.
        reg.writeInteger("number", 0x12345678);
        reg.writeInteger("Number", 7);
        reg.writeInteger("Number", 0x12345678);
        reg.writeString("", "default");
        batch.commit();
    }
    EXPECT_EQ(replaced.of("user.reg"), 0);
    EXPECT_TRUE(userReg() == before) << "the file's bytes changed";
    struct stat now {};
    ASSERT_EQ(::stat((prefix / "user.reg").c_str(), &now), 0);
    // The same inode shows the file was never renamed over.
    EXPECT_EQ(now.st_ino, was.st_ino);

    // Outside a transaction, a single changed write is its own replacement.
    reg.writeInteger("Number", 8);
    EXPECT_EQ(replaced.of("user.reg"), 1) << "a real change is still written";
    EXPECT_EQ(reg.readInteger("Number"), 8);
}

// The first start makes several keys of a prefix that has no files yet: one replacement.
TEST_F(RegistryTransactionTest, KeysMadeTogetherAreOneReplacement) {
    // Without copyWineFiles the prefix has no user.reg yet, so the three keys created under one
    // transaction must appear in one new file.
    ReplacementCounter replaced(prefix.path());
    Registry reg(prefix.path());
    RegistryTransaction batch(reg);
    for (const char* key : {"Software\\Vellicor", "Software\\Blizzard Entertainment\\Warcraft III",
                            "Software\\Battle.net\\Configuration"})
        ASSERT_TRUE(reg.openKey(key)) << key;
    EXPECT_EQ(replaced.of("user.reg"), 0);
    batch.commit();
    EXPECT_EQ(replaced.of("user.reg"), 1);
    Registry reader(prefix.path());
    for (const char* key : {"Software\\Vellicor", "Software\\Blizzard Entertainment\\Warcraft III",
                            "Software\\Battle.net\\Configuration"})
        EXPECT_TRUE(reader.openKey(key, false)) << key;
}

TEST_F(RegistryTransactionTest, WithoutCommitNothingIsWritten) {
    copyWineFiles();
    const std::string before = userReg();
    Registry reg(prefix.path());
    {
        RegistryTransaction batch(reg);
        ASSERT_TRUE(reg.openKey(kSettingsKey));
        reg.writeInteger("TabPage1", 2);
    }
    EXPECT_EQ(userReg(), before);
    // The transaction's uncommitted key creation is also gone from the object's own view.
    EXPECT_FALSE(reg.openKey(kSettingsKey, false)) << "the copy forgot the key it did not write";
}

TEST_F(RegistryTransactionTest, ARefusedCommitWritesNothingAndSaysWhy) {
    copyWineFiles();
    const std::string before = userReg();
    const std::string beforeMachine = systemReg();
    test::TempDir tmp;
    test::Environment env;
    env.set("TMPDIR", tmp.path().c_str());
    test::writeFile(prefix / "wineserver", "wine-fake");
    struct stat info {};
    ::stat(prefix.path().c_str(), &info);
    // The lock path mirrors this setup: TMPDIR, the text written to prefix/wineserver, then
    // server- with the prefix's device and inode in hex. For example, device 0x803 and inode
    // 0x1a2b give server-803-1a2b.
    char server[64];
    std::snprintf(server, sizeof server, "server-%llx-%llx",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));

    Registry reg(prefix.path());
    RegistryTransaction batch(reg);
    ASSERT_TRUE(reg.openKey(kSettingsKey));
    reg.writeInteger("TabPage1", 2);
    // The batch spans both roots, so the refusal must cover user.reg and system.reg together.
    reg.setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(reg.openKey("Software\\Blizzard Entertainment\\Starcraft"));
    reg.writeString("InstallPath", "C:\\SC");
    // The server starts only after the writes, so they are accepted into the batch and the refusal
    // comes at commit.
    test::FakeWineServer running(tmp / "wine-fake" / server / "lock");
    const auto [text, reason] = registryError([&] { batch.commit(); });
    EXPECT_EQ(text, "SRegSetDataFailed");
    EXPECT_NE(reason.find("wineserver"), std::string::npos) << reason;
    EXPECT_EQ(userReg(), before);
    EXPECT_EQ(systemReg(), beforeMachine);
    reg.setRootKey(RootKey::CurrentUser);
    // After the refused commit, the batch's key creation is not kept either.
    EXPECT_FALSE(reg.openKey(kSettingsKey, false));
}

// Held from the start, the lock keeps every other writer of ours out until the end: a gateway
// list read, changed and written back inside one is never a stale copy.
TEST_F(RegistryTransactionTest, OtherWritersWaitForTheWholeTransaction) {
    copyWineFiles();
    Registry reg(prefix.path());
    Registry other(prefix.path());
    // A short wait, so that the write shut out by the transaction fails quickly instead of after
    // the default wait.
    other.setLockWait(50ms);
    ASSERT_TRUE(other.openKey("Software\\Vellicor Fixture", false));
    {
        RegistryTransaction batch(reg);
        ASSERT_TRUE(reg.openKey("Software\\Vellicor Fixture", false));
        const std::int32_t number = reg.readInteger("Number");
        // The transaction holds the prefix lock from its start, so the other object's write is
        // refused even though reg has only read so far.
        EXPECT_EQ(registryError([&] { other.writeInteger("Number", 0); }).first,
                  "SRegSetDataFailed");
        reg.writeInteger("Number", number + 1);
        batch.commit();
    }
    // other sees the committed 0x12345678 + 1. Its own write then succeeds because the lock is
    // free, and reg reads the new value.
    EXPECT_EQ(other.readInteger("Number"), 0x12345679);
    other.writeInteger("Number", 0);
    EXPECT_EQ(reg.readInteger("Number"), 0);
}

} // namespace
} // namespace vellicor
