/*
 * Windows tests of Registry over Win32RegistryStore, each checked against what the registry API
 * itself reports through systemValue. They cover how GBK texts, integers and bytes are stored and
 * read back, key creation, and the 32-bit view of HKEY_LOCAL_MACHINE. They also cover transactions
 * that store only at commit, a commit refused midway whose stored values are put back, and a lock
 * that keeps a second program's transaction out. Each test works under its own key, and tear-down
 * deletes the whole test tree in both roots plus the lock folder.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryTransaction.h"
#include "platform/registry/Win32RegistryStore.h"
#include "platform/text/Gbk.h"

#include "KeySecurity.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vellicor {
namespace {

using namespace std::chrono_literals;

// A key of its own per test under HKCU\Software and HKLM\Software, removed afterwards.
class Win32RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the keys of different tests apart under one tree.
        key_ = std::string("Software\\VellicorTest\\") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        lockFolder_ = std::filesystem::temp_directory_path() /
                      ("vellicor-lock-" + std::to_string(GetCurrentProcessId()));
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VellicorTest");
        HKEY software = nullptr;
        // HKLM is opened in the 32-bit view, the one Registry writes through per the LocalMachine
        // test, so the right tree is deleted.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY,
                          &software) == ERROR_SUCCESS) {
            RegDeleteTreeW(software, L"VellicorTest");
            RegCloseKey(software);
        }
        std::error_code ec;
        std::filesystem::remove_all(lockFolder_, ec);
    }

    std::unique_ptr<Registry> registry() const {
        // Every call gives a fresh Registry sharing the same lock folder, as a second program
        // would.
        return std::make_unique<Registry>(std::make_unique<Win32RegistryStore>(lockFolder_));
    }

    // The value as the registry API holds it, read past our own code.
    static std::optional<std::pair<DWORD, std::string>>
    systemValue(HKEY root, REGSAM view, const std::wstring& key, const std::wstring& name) {
        HKEY handle = nullptr;
        if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS)
            return std::nullopt;
        // size goes in as the buffer's 1024 bytes and comes back as the data's length; a larger
        // value does not succeed and reads as absent.
        DWORD type = 0;
        DWORD size = 1024;
        std::string data(size, '\0');
        const LONG status = RegQueryValueExW(handle, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &size);
        RegCloseKey(handle);
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        data.resize(size);
        return std::make_pair(type, data);
    }

    // Widening each char works only because key_ is plain ASCII.
    std::wstring wideKey() const { return std::wstring(key_.begin(), key_.end()); }

    std::string key_;
    std::filesystem::path lockFolder_;
};

TEST_F(Win32RegistryTest, ValuesGoThroughTheApiAsAChineseAnsiProgramWritesThem) {
    const auto reg = registry();
    ASSERT_TRUE(reg->openKey(key_, KeyOpening::Create)) << reg->lastError();
    const std::string gbkName = "\xd3\xce\xcf\xb7"; // 游戏
    reg->writeString("Text", "C:\\" + gbkName + "\\war3.exe");
    reg->writeInteger("Number", -5);
    reg->writeBinaryData("Bytes", std::string("1001\0\xd3\xce\0", 8));

    // Texts are stored as Unicode, so any Windows reads the same characters.
    const auto text = systemValue(HKEY_CURRENT_USER, 0, wideKey(), L"Text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->first, static_cast<DWORD>(REG_SZ));
    const std::u16string expected = u"C:\\游戏\\war3.exe";
    // REG_SZ holds UTF-16 with its terminator: 14 characters plus one, times two, is 30 bytes.
    EXPECT_EQ(text->second, std::string(reinterpret_cast<const char*>(expected.c_str()),
                                        (expected.size() + 1) * 2));
    const auto number = systemValue(HKEY_CURRENT_USER, 0, wideKey(), L"Number");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->first, static_cast<DWORD>(REG_DWORD));
    // -5 stored as a 32-bit little-endian two's complement number.
    EXPECT_EQ(number->second, std::string("\xfb\xff\xff\xff", 4));
    const auto bytes = systemValue(HKEY_CURRENT_USER, 0, wideKey(), L"Bytes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->first, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(bytes->second, std::string("1001\0\xd3\xce\0", 8));

    const auto again = registry();
    ASSERT_TRUE(again->openKey(key_, KeyOpening::ExistingOnly));
    EXPECT_EQ(again->readString("Text"), "C:\\" + gbkName + "\\war3.exe");
    // dataSize counts the GBK form with its NUL: 3 + 4 + 9 bytes plus 1 gives 17, not the 30 the
    // registry holds.
    EXPECT_EQ(again->dataSize("Text"),
              static_cast<int>(("C:\\" + gbkName + "\\war3.exe").size() + 1));
    EXPECT_EQ(again->readInteger("number"), -5); // names without regard to case
    EXPECT_EQ(again->readBinaryData("Bytes"), std::string("1001\0\xd3\xce\0", 8));
    EXPECT_FALSE(again->valueExists("Missing"));
    // Reading a text value as an integer throws instead of converting.
    EXPECT_THROW(again->readInteger("Text"), RegistryError);
}

TEST_F(Win32RegistryTest, KeysAreCreatedOnlyWhenAsked) {
    const auto reg = registry();
    // Opening without creating fails on a missing key and leaves a reason in lastError.
    EXPECT_FALSE(reg->openKey(key_ + "\\Sub", KeyOpening::ExistingOnly));
    EXPECT_FALSE(reg->lastError().empty());
    EXPECT_TRUE(reg->openKey(key_ + "\\Sub", KeyOpening::Create));
    // A fresh Registry finds the key under another letter case.
    EXPECT_TRUE(registry()->openKey(key_ + "\\sub", KeyOpening::ExistingOnly));
}

TEST_F(Win32RegistryTest, LocalMachineIsSeenAsA32BitProgramSeesIt) {
    const auto reg = registry();
    reg->setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(reg->openKey(key_, KeyOpening::Create)) << reg->lastError();
    reg->writeString("InstallPath", "C:\\Games");

    // substr(9) drops the nine characters of "Software\", so the value must sit under Wow6432Node
    // in the 64-bit view and nowhere else.
    const std::wstring wow64 = L"Software\\Wow6432Node\\" + wideKey().substr(9);
    EXPECT_TRUE(systemValue(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, wow64, L"InstallPath"));
    EXPECT_FALSE(systemValue(HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, wideKey(), L"InstallPath"));
    EXPECT_TRUE(systemValue(HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, wideKey(), L"InstallPath"));
}

TEST_F(Win32RegistryTest, ATransactionStoresAtCommitAndNothingWithout) {
    const auto reg = registry();
    ASSERT_TRUE(reg->openKey(key_, KeyOpening::Create));
    {
        RegistryTransaction transaction(*reg);
        reg->writeInteger("Kept", 1);
        // Inside the transaction, a read sees the pending write even though the API does not hold
        // it yet.
        EXPECT_EQ(reg->readInteger("Kept"), 1); // seen at once by the one who writes
        EXPECT_FALSE(systemValue(HKEY_CURRENT_USER, 0, wideKey(), L"Kept"));
        transaction.commit();
    }
    EXPECT_TRUE(systemValue(HKEY_CURRENT_USER, 0, wideKey(), L"Kept"));
    {
        // Leaving the scope without commit discards both the value and the new key.
        RegistryTransaction transaction(*reg);
        reg->writeInteger("Dropped", 1);
        ASSERT_TRUE(reg->openKey(key_ + "\\New", KeyOpening::Create));
    }
    EXPECT_FALSE(systemValue(HKEY_CURRENT_USER, 0, wideKey(), L"Dropped"));
    EXPECT_FALSE(registry()->openKey(key_ + "\\New", KeyOpening::ExistingOnly));
}

// The API stores a commit value by value: a refusal after the first stores puts those values
// back as they were, in either root, and the commit refused says nothing is left written.
TEST_F(Win32RegistryTest, ACommitRefusedMidwayPutsBackTheValuesItHadStored) {
    const auto reg = registry();
    ASSERT_TRUE(reg->openKey(key_ + "\\Earlier", KeyOpening::Create));
    reg->writeBinaryData("Changed", "old list");
    reg->writeInteger("Untouched", 1);
    reg->setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(reg->openKey(key_, KeyOpening::Create));
    reg->writeString("Machine", "old");
    reg->setRootKey(RootKey::CurrentUser);
    ASSERT_TRUE(reg->openKey(key_ + "\\Locked", KeyOpening::Create));
    const std::wstring locked = wideKey() + L"\\Locked";
    // Denying value writes on Locked makes the API refuse the last store of the commit.
    ASSERT_EQ(test::denyValueWrites(HKEY_CURRENT_USER, 0, locked, true), ERROR_SUCCESS);

    try {
        RegistryTransaction transaction(*reg);
        ASSERT_TRUE(reg->openKey(key_ + "\\Earlier", KeyOpening::Create));
        reg->writeBinaryData("Changed", "new list");
        // Written twice in one transaction, it must go back to the data it held before the first
        // write.
        reg->writeBinaryData("Changed", "newer list"); // stored twice, put back to the first data
        // Added did not exist before, so undoing removes it.
        reg->writeInteger("Added", 2);
        reg->setRootKey(RootKey::LocalMachine);
        ASSERT_TRUE(reg->openKey(key_, KeyOpening::Create));
        reg->writeString("Machine", "new");
        reg->setRootKey(RootKey::CurrentUser);
        ASSERT_TRUE(reg->openKey(key_ + "\\Locked", KeyOpening::Create));
        reg->writeInteger("Refused", 3);
        transaction.commit();
        FAIL() << "a key that refuses values took one";
    } catch (const RegistryError& error) {
        EXPECT_EQ(error.kind(), RegistryErrorKind::SetDataFailed);
        EXPECT_NE(error.reason().find(key_ + "\\Locked"), std::string::npos) << error.reason();
        // Every stored value was put back, so none is reported as left written.
        EXPECT_TRUE(error.leftWritten().empty()) << error.reason();
    }
    // The permissive descriptor is restored before the values are checked.
    EXPECT_EQ(test::denyValueWrites(HKEY_CURRENT_USER, 0, locked, false), ERROR_SUCCESS);

    const std::wstring earlier = wideKey() + L"\\Earlier";
    EXPECT_EQ(systemValue(HKEY_CURRENT_USER, 0, earlier, L"Changed"),
              std::make_pair(static_cast<DWORD>(REG_BINARY), std::string("old list")));
    EXPECT_EQ(systemValue(HKEY_CURRENT_USER, 0, earlier, L"Untouched"),
              std::make_pair(static_cast<DWORD>(REG_DWORD), std::string("\1\0\0\0", 4)));
    EXPECT_FALSE(systemValue(HKEY_CURRENT_USER, 0, earlier, L"Added"));
    const auto machine = registry();
    machine->setRootKey(RootKey::LocalMachine);
    ASSERT_TRUE(machine->openKey(key_, KeyOpening::ExistingOnly));
    // The HKLM value is back to its old text, though the refusal came in the other root.
    EXPECT_EQ(machine->readString("Machine"), "old");
    // The refused value was never stored.
    EXPECT_FALSE(systemValue(HKEY_CURRENT_USER, 0, locked, L"Refused"));
}

TEST_F(Win32RegistryTest, AnotherProgramsTransactionWaitsForTheLock) {
    const auto holder = registry();
    const auto other = registry();
    // other gives up after 50 ms, while holder keeps the lock for the whole test.
    other->setLockWait(50ms);
    RegistryTransaction held(*holder);
    try {
        RegistryTransaction refused(*other);
        FAIL() << "a second transaction got the lock";
    } catch (const RegistryError& error) {
        // what() gives the error's text, and the reason names the lock file.
        EXPECT_STREQ(error.what(), "SRegSetDataFailed");
        EXPECT_NE(error.reason().find(".vellicor.lock"), std::string::npos) << error.reason();
    }
}

} // namespace
} // namespace vellicor
