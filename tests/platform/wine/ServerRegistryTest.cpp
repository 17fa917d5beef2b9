#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryTransaction.h"
#include "platform/registry/WineServerLock.h"
#include "platform/text/Gbk.h"

#include "RealWinePrefix.h"
#include "RunProgram.h"
#include "WineReg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace vellicor {
namespace {

using test::regQuery;

void regAdd(const std::filesystem::path& prefix, const std::vector<std::string>& args) {
    ASSERT_TRUE(test::regAdd(prefix, args));
}

class ServerRegistryTest : public testing::Test {
protected:
    void TearDown() override {
        if (prefix_ != nullptr)
            test::endWineServer(*prefix_);
    }
    // The test's prefix with its server up; nullptr when there is no Wine.
    const std::filesystem::path* startServer() {
        prefix_ = test::realWinePrefix();
        ::setenv("LC_ALL", "C.UTF-8", 1); // reg's messages in English
        if (prefix_ != nullptr) {
            EXPECT_TRUE(test::startWineServer(*prefix_));
            EXPECT_FALSE(runningWineServerLock(*prefix_).empty());
        }
        return prefix_;
    }

private:
    const std::filesystem::path* prefix_ = nullptr;
};

constexpr const char* kKey = "Software\\Vellicor Server";
constexpr const char* kRegKey = "HKCU\\Software\\Vellicor Server";

// Written while the server runs, seen at once by Wine; and what Wine writes, read back.
TEST_F(ServerRegistryTest, WritesGoThroughTheServerAndItsChangesAreRead) {
    const auto* prefix = startServer();
    if (prefix == nullptr)
        GTEST_SKIP() << "wine is not installed";
    Registry reg(*prefix);
    ASSERT_TRUE(reg.openKey(kKey, KeyOpening::Create)) << reg.lastError();
    const std::string chinese = utf8ToGbk("C:\\游戏\\war3.exe");
    reg.writeString("Path", chinese);
    reg.writeInteger("Number", 0x1234abcd);
    reg.writeBinaryData("Bytes", std::string("\x00\x01\xff\"\\", 5));
    EXPECT_EQ(regQuery(*prefix, kRegKey, "Number"), "Number    REG_DWORD    0x1234abcd");
    EXPECT_EQ(regQuery(*prefix, kRegKey, "Bytes"), "Bytes    REG_BINARY    0001FF225C");

    regAdd(*prefix, {kRegKey, "/v", "Added", "/t", "REG_SZ", "/d", "北京 \"quoted\" \\ end"});
    ASSERT_TRUE(reg.openKey(kKey, KeyOpening::ExistingOnly)) << reg.lastError();
    EXPECT_EQ(gbkToUtf8(reg.readString("Added")), "北京 \"quoted\" \\ end");
    EXPECT_EQ(reg.readString("Path"), chinese);
    EXPECT_EQ(reg.readInteger("Number"), 0x1234abcd);
    EXPECT_FALSE(reg.openKey("Software\\Vellicor Server\\Missing", KeyOpening::ExistingOnly));
    EXPECT_NE(reg.lastError().find("不存在"), std::string::npos) << reg.lastError();

    // reg prints in the console's code page; the saved files show the text whole.
    test::endWineServer(*prefix);
    Registry files(*prefix);
    ASSERT_TRUE(files.openKey(kKey, KeyOpening::ExistingOnly));
    EXPECT_EQ(files.readString("Path"), chinese);
}

// HKLM is the 32-bit view: where a 32-bit game looks, and where the files keep it once the
// server has saved them.
TEST_F(ServerRegistryTest, LocalMachineGoesThroughTheThirtyTwoBitView) {
    const auto* prefix = startServer();
    if (prefix == nullptr)
        GTEST_SKIP() << "wine is not installed";
    Registry reg(*prefix);
    reg.setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(reg.openKey("Software\\Vellicor Machine", KeyOpening::Create)) << reg.lastError();
    reg.writeString("InstallPath", "C:\\SC");
    EXPECT_EQ(regQuery(*prefix, "HKLM\\Software\\Vellicor Machine", "InstallPath", true),
              "InstallPath    REG_SZ    C:\\SC");
    test::endWineServer(*prefix);
    Registry files(*prefix);
    files.setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(files.openKey("Software\\Vellicor Machine", KeyOpening::ExistingOnly));
    EXPECT_EQ(files.readString("InstallPath"), "C:\\SC");
}

// A transaction reads through the server and writes all its values in one import; other values
// of the key stay as they are.
TEST_F(ServerRegistryTest, ATransactionWritesWhatItChangedAndNothingElse) {
    const auto* prefix = startServer();
    if (prefix == nullptr)
        GTEST_SKIP() << "wine is not installed";
    regAdd(*prefix, {kRegKey + std::string("\\T"), "/v", "Other", "/t", "REG_SZ", "/d", "kept"});
    regAdd(*prefix, {kRegKey + std::string("\\T"), "/v", "Count", "/t", "REG_DWORD", "/d", "7"});
    Registry reg(*prefix);
    {
        RegistryTransaction batch(reg);
        ASSERT_TRUE(reg.openKey("Software\\Vellicor Server\\T", KeyOpening::ExistingOnly));
        const std::int32_t count = reg.readInteger("Count");
        reg.writeInteger("Count", count + 1);
        reg.writeString("New", "one");
        EXPECT_EQ(reg.readInteger("Count"), 8) << "seen at once inside the transaction";
        EXPECT_EQ(regQuery(*prefix, kRegKey + std::string("\\T"), "New"), "")
            << "nothing written before the commit";
        batch.commit();
    }
    EXPECT_EQ(regQuery(*prefix, kRegKey + std::string("\\T"), "Count"),
              "Count    REG_DWORD    0x8");
    EXPECT_EQ(regQuery(*prefix, kRegKey + std::string("\\T"), "New"), "New    REG_SZ    one");
    EXPECT_EQ(regQuery(*prefix, kRegKey + std::string("\\T"), "Other"), "Other    REG_SZ    kept");
}

// The server ends between the read and the write: the write still reaches the registry (Wine
// starts a server again from the files the first one saved), and nothing else is lost.
TEST_F(ServerRegistryTest, TheServerEndingBetweenReadAndWriteLosesNothing) {
    const auto* prefix = startServer();
    if (prefix == nullptr)
        GTEST_SKIP() << "wine is not installed";
    regAdd(*prefix, {kRegKey + std::string("\\E"), "/v", "Before", "/t", "REG_SZ", "/d", "b"});
    Registry reg(*prefix);
    {
        RegistryTransaction batch(reg);
        ASSERT_TRUE(reg.openKey("Software\\Vellicor Server\\E", KeyOpening::ExistingOnly));
        EXPECT_EQ(reg.readString("Before"), "b");
        test::endWineServer(*prefix);
        ASSERT_TRUE(runningWineServerLock(*prefix).empty());
        reg.writeString("After", "a");
        batch.commit();
    }
    test::endWineServer(*prefix); // the one the write started, once it saved
    Registry files(*prefix);
    ASSERT_TRUE(files.openKey("Software\\Vellicor Server\\E", KeyOpening::ExistingOnly));
    EXPECT_EQ(files.readString("Before"), "b");
    EXPECT_EQ(files.readString("After"), "a");
}

// Two registry objects of one process (the window's and its reader's) run reg at the same time:
// each keeps to its own transfer files and reads what it wrote.
TEST_F(ServerRegistryTest, TwoRegistriesOfOneProcessGoThroughTheServerAtOnce) {
    const auto* prefix = startServer();
    if (prefix == nullptr)
        GTEST_SKIP() << "wine is not installed";
    std::vector<std::string> failures(2);
    const auto work = [prefix, &failures](int which) {
        Registry reg(*prefix);
        const std::string key = std::string(kKey) + "\\Thread" + std::to_string(which);
        for (int round = 0; round < 4; ++round) {
            if (!reg.openKey(key, KeyOpening::Create)) {
                failures[which] += reg.lastError() + "\n";
                continue;
            }
            try {
                reg.writeInteger("Round", which * 100 + round);
                if (!reg.openKey(key, KeyOpening::ExistingOnly) ||
                    reg.readInteger("Round") != which * 100 + round)
                    failures[which] += "round " + std::to_string(round) + " read back wrong\n";
            } catch (const RegistryError& error) {
                failures[which] += error.reason() + "\n";
            }
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
}

// The registry says whether a server holds the prefix, and counts the writes that went through
// one, not those to the files.
TEST_F(ServerRegistryTest, SaysWhenTheServerHoldsThePrefixAndCountsItsWrites) {
    const auto* prefix = startServer();
    if (prefix == nullptr)
        GTEST_SKIP() << "wine is not installed";
    const std::string key = std::string(kKey) + "\\Counted";
    Registry reg(*prefix);
    EXPECT_TRUE(reg.heldByWineServer());
    ASSERT_TRUE(reg.openKey(key, KeyOpening::Create)) << reg.lastError();
    const std::uint64_t afterCreate = reg.writesThroughWineServer();
    EXPECT_EQ(afterCreate, 1u) << "the key's creation";
    reg.writeString("One", "1");
    {
        RegistryTransaction batch(reg);
        reg.writeString("Two", "2");
        reg.writeString("Three", "3");
        batch.commit();
    }
    EXPECT_EQ(reg.writesThroughWineServer(), afterCreate + 2) << "one import per commit";
    test::endWineServer(*prefix);
    EXPECT_FALSE(reg.heldByWineServer());
    ASSERT_TRUE(reg.openKey(key, KeyOpening::ExistingOnly));
    reg.writeString("Four", "4");
    EXPECT_EQ(reg.writesThroughWineServer(), afterCreate + 2) << "written to the files";
}

} // namespace
} // namespace vellicor
