/*
 * Exercises readGatewayList and writeGatewayList against a Registry rooted in a fresh temporary
 * directory whose user hive is the text file user.reg. A read fills the caller's table and default
 * index from the game's binary value. It installs the built-in list, without writing it, when the
 * value is missing or empty. On failure a read throws and leaves the table, the default and the
 * file as they were. A write encodes the table with encodeGatewayValue and replaces a value whose
 * name differs only in case. Fixture helpers store and read raw value bytes and the hive's text,
 * so each test can set up and check the file directly.
 */
#include "data/GatewayListStore.h"

#include "GatewayFixtures.h"
#include "data/GameGatewayValues.h"
#include "data/GatewayValue.h"
#include "data/IntegerText.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vellicor {
namespace {

using testing::gateway;
using testing::nulEnded;
using testing::numberedGateways;
namespace fs = std::filesystem;

// Listed in enum order, so the per-game arrays in the first test can be indexed by the game.
constexpr GameKind kGames[] = {gkWarCraft3, gkDiablo2, gkStarCraft};

class GatewayListStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and separate tests from sharing a
        // hive.
        prefix_ = fs::temp_directory_path() /
                  ("vellicor-store-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(prefix_);
        fs::create_directories(prefix_);
    }
    void TearDown() override { fs::remove_all(prefix_); }

    // The stored value's bytes, read by name, or nothing when absent.
    std::string storedValue(Registry& reg, GameKind game, const std::string& name) {
        // The root is set on every call so the helper does not depend on what a previous call
        // left.
        reg.setRootKey(RootKey::CurrentUser);
        EXPECT_TRUE(reg.openKey(GameGatewayValues::of(game).key, KeyOpening::Create));
        // A negative dataSize marks an absent value, which is reported as an empty string.
        const std::string bytes = reg.dataSize(name) < 0 ? "" : reg.readBinaryData(name);
        reg.closeKey();
        return bytes;
    }

    // Writes raw bytes under any name, so tests can plant values the store never wrote, such as an
    // empty one or a differently cased name.
    void storeValue(Registry& reg, GameKind game, const std::string& name,
                    const std::string& bytes) {
        reg.setRootKey(RootKey::CurrentUser);
        ASSERT_TRUE(reg.openKey(GameGatewayValues::of(game).key, KeyOpening::Create));
        reg.writeBinaryData(name, bytes);
        reg.closeKey();
    }

    // Reads the hive as text so tests can find value lines and compare the whole file byte for
    // byte.
    std::string userReg() const {
        std::ifstream in(prefix_ / "user.reg", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path prefix_;
};

TEST_F(GatewayListStoreTest, MissingValueGivesBuiltInsWithoutWriting) {
    const char* firstNames[] = {"Lordaeron(U.S. West)", "U.S. West", "U.S. West"};
    // The index element is the default index plus the game's base: WarCraft III counts from 0, so
    // default 0 is stored as 00, and the others count from 1, so it is stored as 01.
    const char* indexElements[] = {"00", "01", "01"};
    for (const GameKind game : kGames) {
        Registry reg(prefix_);
        // Ten filled rows and a default of 7 show that the built-ins replace the caller's data
        // rather than merge with it.
        CurrentGatewayTable table = numberedGateways(10);
        std::uint8_t defaultIndex = 7;

        const GatewayListRead read =
            readGatewayList(reg, game, table, defaultIndex, KeyOpening::Create);
        EXPECT_EQ(read.rowCount, 4);
        EXPECT_TRUE(read.installedBuiltIns);
        EXPECT_EQ(defaultIndex, 0);
        EXPECT_EQ(table[0].Name.str(), firstNames[game]);
        EXPECT_EQ(table[3].Address.str(), "europe.battle.net");
        EXPECT_FALSE(reg.hasOpenKey());
        EXPECT_EQ(storedValue(reg, game, GameGatewayValues::of(game).writeName), "") << game;

        // The caller stores them with its own save.
        writeGatewayList(reg, game, table, read.rowCount, defaultIndex);
        const std::string stored = storedValue(reg, game, GameGatewayValues::of(game).writeName);
        // The first eight bytes are the leading 1001 element and the index element, each ended by
        // a NUL.
        EXPECT_EQ(stored.substr(0, 8), nulEnded({"1001", indexElements[game]})) << game;
        EXPECT_EQ(stored, encodeGatewayValue(game, 0, table.data(), 4));
    }
    // The key was created; the value is binary and named as written.
    const std::string file = userReg();
    // Backslashes in the key path are doubled in the file's text, and doubled again in this C++
    // literal.
    EXPECT_NE(file.find("[Software\\\\Blizzard Entertainment\\\\Warcraft III]"), std::string::npos);
    // These are the same eight bytes checked above for Diablo II, stored under its capitalised
    // value name.
    EXPECT_NE(file.find("\"Diablo II Battle.net Gateways\"=hex:31,30,30,31,00,30,31,00"),
              std::string::npos)
        << file;
}

TEST_F(GatewayListStoreTest, EmptyValueCountsAsMissing) {
    Registry reg(prefix_);
    storeValue(reg, gkStarCraft, "Battle.net Gateways", "");
    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 9;
    EXPECT_TRUE(readGatewayList(reg, gkStarCraft, table, defaultIndex, KeyOpening::Create)
                    .installedBuiltIns);
    EXPECT_EQ(table[1].Name.str(), "U.S. East");
    EXPECT_EQ(defaultIndex, 0);
}

TEST_F(GatewayListStoreTest, WrittenListReadsBackForEveryGame) {
    // 99 rows, the import limit, with one row of GBK double-byte text, so the round trip covers a
    // full list and non-ASCII bytes.
    CurrentGatewayTable written = numberedGateways(99);
    written[5] = gateway("\xB7\xFE\xCE\xF1\xC6\xF7.cn", "8", "\xD6\xD0\xCE\xC4\xB7\xFE");
    for (const GameKind game : kGames) {
        // Writer and reader are separate Registry objects, so the read cannot reuse anything the
        // writer object holds.
        Registry writer(prefix_);
        writeGatewayList(writer, game, written, 99, 42);
        EXPECT_FALSE(writer.hasOpenKey());

        Registry reader(prefix_);
        CurrentGatewayTable read{};
        std::uint8_t defaultIndex = 0;
        const GatewayListRead result =
            readGatewayList(reader, game, read, defaultIndex, KeyOpening::Create);
        EXPECT_FALSE(result.installedBuiltIns);
        ASSERT_EQ(result.rowCount, 99) << game;
        EXPECT_EQ(defaultIndex, 42);
        for (int i = 0; i < 99; ++i) {
            EXPECT_EQ(read[i].Address.str(), written[i].Address.str());
            EXPECT_EQ(read[i].TimeZone.str(), written[i].TimeZone.str());
            EXPECT_EQ(read[i].Name.str(), written[i].Name.str());
        }
    }
}

TEST_F(GatewayListStoreTest, DiabloValueWithLowerCaseNameIsReadAndReplaced) {
    Registry reg(prefix_);
    storeValue(reg, gkDiablo2, "Diablo II Battle.net gateways",
               nulEnded({"1001", "01", "old.example", "8", "Old", ""}));

    CurrentGatewayTable table{};
    std::uint8_t defaultIndex = 9;
    const GatewayListRead read =
        readGatewayList(reg, gkDiablo2, table, defaultIndex, KeyOpening::Create);
    ASSERT_EQ(read.rowCount, 1);
    EXPECT_FALSE(read.installedBuiltIns);
    EXPECT_EQ(table[0].Address.str(), "old.example");
    // The stored index element 01 with Diablo II's base of 1 gives default 0.
    EXPECT_EQ(defaultIndex, 0);

    table[1] = gateway("new.example", "-1", "New");
    // The write goes under the game's write name, and the check below shows it replaced the
    // lower-case value instead of adding one beside it.
    writeGatewayList(reg, gkDiablo2, table, 2, 1);
    EXPECT_EQ(readGatewayList(reg, gkDiablo2, table, defaultIndex, KeyOpening::Create).rowCount, 2);
    EXPECT_EQ(table[1].Name.str(), "New");
    EXPECT_EQ(defaultIndex, 1);

    // One value, not two that differ in case.
    const std::string file = userReg();
    // Lower-casing the whole file lets one search catch the name in either spelling.
    std::string lower = file;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string name = "\"diablo ii battle.net gateways\"=";
    const std::size_t first = lower.find(name);
    ASSERT_NE(first, std::string::npos);
    // A second match after the first would mean two values that differ only in case.
    EXPECT_EQ(lower.find(name, first + 1), std::string::npos) << file;
    // StarCraft's value in the same key is a different one.
    CurrentGatewayTable starCraft{};
    // StarCraft shares Diablo II's key but reads the value named Battle.net Gateways, so Diablo
    // II's value does not count for it and StarCraft gets built-ins.
    EXPECT_TRUE(readGatewayList(reg, gkStarCraft, starCraft, defaultIndex, KeyOpening::Create)
                    .installedBuiltIns);
}

TEST_F(GatewayListStoreTest, FailedDecodeLeavesValueAndTableAlone) {
    Registry reg(prefix_);
    // zz is not a valid index element, so decoding fails after the value has been read.
    const std::string bad = nulEnded({"1001", "zz", "a", "8", "n", ""});
    storeValue(reg, gkWarCraft3, "Battle.net Gateways", bad);

    CurrentGatewayTable table = numberedGateways(6);
    const CurrentGatewayTable before = table;
    std::uint8_t defaultIndex = 4;
    EXPECT_THROW(readGatewayList(reg, gkWarCraft3, table, defaultIndex, KeyOpening::Create),
                 ConversionError);
    EXPECT_FALSE(reg.hasOpenKey());
    // Table and default must equal their earlier state, so a failed decode assigns no row.
    EXPECT_EQ(table, before);
    EXPECT_EQ(defaultIndex, 4);
    EXPECT_EQ(storedValue(reg, gkWarCraft3, "Battle.net Gateways"), bad);
}

TEST_F(GatewayListStoreTest, UnusableHiveFailsBothWaysAndStaysAsItWas) {
    // Text that is not a hive at all, written before the Registry is created on the directory.
    const std::string broken = "not a registry file\n";
    {
        std::ofstream out(prefix_ / "user.reg", std::ios::binary);
        out << broken;
    }
    Registry reg(prefix_);
    CurrentGatewayTable table = numberedGateways(3);
    std::uint8_t defaultIndex = 2;
    try {
        readGatewayList(reg, gkWarCraft3, table, defaultIndex, KeyOpening::Create);
        FAIL() << "read succeeded";
    } catch (const RegistryError& e) {
        // what() carries the failing operation's name and reason() the detail; a failed read is
        // SRegGetDataFailed.
        EXPECT_STREQ(e.what(), "SRegGetDataFailed");
        EXPECT_FALSE(e.reason().empty());
    }
    EXPECT_EQ(table[0].Name.str(), "Gateway 0");
    EXPECT_EQ(defaultIndex, 2);
    try {
        writeGatewayList(reg, gkWarCraft3, table, 3, 0);
        FAIL() << "write succeeded";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(), "SRegSetDataFailed");
    }
    EXPECT_FALSE(reg.hasOpenKey());
    // Neither the failed read nor the failed write may rewrite or repair the file.
    EXPECT_EQ(userReg(), broken);
}

// A file cut off inside the game's value, or damaged after it, yields no list: neither the
// built-ins nor a part of the value stand in for the list the file held.
TEST_F(GatewayListStoreTest, DamagedFileGivesNoList) {
    {
        // The inner scope ends this Registry before the test rewrites the file beneath it.
        Registry reg(prefix_);
        storeValue(reg, gkWarCraft3, "Battle.net Gateways",
                   encodeGatewayValue(gkWarCraft3, 0, numberedGateways(8).data(), 8));
    }
    const std::string whole = userReg();
    const std::size_t value = whole.find("\"Battle.net Gateways\"=hex:");
    ASSERT_NE(value, std::string::npos);
    // Each hex byte takes three characters, a pair of digits and a comma, so data + 18 ends just
    // after the sixth comma and data + 19 stops inside the seventh byte.
    const std::size_t data = value + std::strlen("\"Battle.net Gateways\"=hex:");
    // The continued-line case ends on a backslash line break with nothing after it, and the last
    // case appends an unfinished key header after the complete value.
    const struct {
        const char* where;
        std::string text;
    } cases[] = {{"inside the value's name", whole.substr(0, value + 10)},
                 {"inside a byte", whole.substr(0, data + 3 * 6 + 1)},
                 {"after a comma", whole.substr(0, data + 3 * 6)},
                 {"after a continued line", whole.substr(0, whole.find("\\\n", value) + 2)},
                 {"after the value", whole + "[Software\\Cut"}};
    for (const auto& c : cases) {
        {
            std::ofstream out(prefix_ / "user.reg", std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        Registry reg(prefix_);
        CurrentGatewayTable table = numberedGateways(3);
        std::uint8_t defaultIndex = 2;
        try {
            readGatewayList(reg, gkWarCraft3, table, defaultIndex, KeyOpening::Create);
            ADD_FAILURE() << c.where << ": read succeeded";
        } catch (const RegistryError& e) {
            EXPECT_STREQ(e.what(), "SRegGetDataFailed") << c.where;
            EXPECT_NE(e.reason().find("已损坏"), std::string::npos) << c.where << e.reason();
        }
        EXPECT_EQ(table[0].Name.str(), "Gateway 0") << c.where;
        EXPECT_EQ(defaultIndex, 2) << c.where;
        // The damaged file is left exactly as it was, neither repaired nor cut further.
        EXPECT_EQ(userReg(), c.text) << c.where;
    }
}

// Reading a game's list creates its missing key. When another writer keeps the registry
// locked, that write is refused, and says so.
TEST_F(GatewayListStoreTest, RefusedCreationOfTheKeyIsARefusedWrite) {
    Registry reg(prefix_);
    // Diablo II's value lives under the shared Battle.net key, so WarCraft III's own key is still
    // absent when it is read below.
    storeValue(reg, gkDiablo2, "Diablo II Battle.net Gateways", nulEnded({"1001", "00", ""}));
    const std::string before = userReg();
    reg.setLockWait(std::chrono::milliseconds(50));
    // Opened without O_CREAT, so the lock file must already exist for the flock below to succeed.
    const int otherWriter = ::open((prefix_ / ".vellicor.lock").c_str(), O_RDWR | O_CLOEXEC);
    // LOCK_NB makes the test fail at once rather than hang if the lock is already held.
    ASSERT_EQ(::flock(otherWriter, LOCK_EX | LOCK_NB), 0);

    CurrentGatewayTable table = numberedGateways(3);
    std::uint8_t defaultIndex = 2;
    try {
        readGatewayList(reg, gkWarCraft3, table, defaultIndex, KeyOpening::Create);
        ADD_FAILURE() << "read succeeded";
    } catch (const RegistryError& e) {
        // Creating the missing key is a write, so the read fails as SRegSetDataFailed, and the
        // reason names the lock file.
        EXPECT_STREQ(e.what(), "SRegSetDataFailed");
        EXPECT_NE(e.reason().find(".vellicor.lock"), std::string::npos) << e.reason();
    }
    EXPECT_EQ(defaultIndex, 2);
    EXPECT_EQ(table[0].Name.str(), "Gateway 0");
    ::close(otherWriter);
    // With the other writer gone, the file still matches its state before the refused read.
    EXPECT_EQ(userReg(), before);
}

} // namespace
} // namespace vellicor
