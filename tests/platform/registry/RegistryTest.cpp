/*
 * Exercises the basic contract of a Registry object against a prefix's user.reg and system.reg.
 * Values written by one object read back in another with their types and sizes. Texts are held as
 * GBK bytes but stored in the file as Wine's escaped Unicode, and key and value names ignore case.
 * Keys are created only on request, and the two root keys map to the two files. Failures are
 * thrown as RegistryError with a kind and a fixed text, except openKey, which returns false and
 * sets lastError. Tests that call copyWineFiles start from a filled user.reg that holds
 * kFixtureKey.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/text/Gbk.h"

#include "RegistryFixture.h"

namespace vellicor {
namespace {

using test::registryError;

// Chinese texts as the program holds them: GBK bytes.
const std::string kGamePath = "C:\\\xd3\xce\xcf\xb7\\war3.exe"; // C:\游戏\war3.exe
const std::string kFixtureKey = "Software\\Vellicor Fixture";

class RegistryTest : public test::RegistryFixture {};

TEST_F(RegistryTest, WrittenValuesReadBackInAnotherObject) {
    // Ten bytes with NULs and high bytes inside, so the length is given explicitly. The literal is
    // split so that the 00 after the first \0 stays two digit characters instead of joining an
    // octal escape: 4 + 1 + 2 + 1 + 2 = 10 bytes.
    const std::string bytes("1001\0"
                            "00\0\xff\x80",
                            10);
    {
        Registry reg(prefix.path());
        ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
        reg.writeInteger("ConnectionTimeOut", -2);
        reg.writeBool("SaveOnExit", true);
        reg.writeString("Game", kGamePath);
        reg.writeBinaryData("Battle.net Gateways", bytes);
    }
    // A second object on the same prefix, so the reads do not come from the writer object.
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::ExistingOnly));
    EXPECT_EQ(reg.readInteger("ConnectionTimeOut"), -2);
    EXPECT_TRUE(reg.readBool("SaveOnExit"));
    EXPECT_EQ(reg.readString("Game"), kGamePath);
    EXPECT_EQ(reg.readBinaryData("Battle.net Gateways"), bytes);

    // dataSize gives the stored byte count: 4 for the integer, the GBK length plus one NUL for the
    // text, and -1 for a missing value rather than an exception.
    EXPECT_EQ(reg.dataSize("ConnectionTimeOut"), 4);
    EXPECT_EQ(reg.dataSize("Game"), static_cast<int>(kGamePath.size()) + 1) << "GBK bytes and NUL";
    EXPECT_EQ(reg.dataSize("Battle.net Gateways"), 10);
    EXPECT_EQ(reg.dataSize("Absent"), -1);
    EXPECT_TRUE(reg.valueExists("Game"));
    EXPECT_FALSE(reg.valueExists("Absent"));
}

// Wine keeps texts as Unicode, so that Windows programs of any code page read them.
TEST_F(RegistryTest, StoresTextsAsUnicodeInWinesForm) {
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
    reg.writeString("Game", kGamePath);
    reg.writeInteger("Width", 792);
    reg.writeBinaryData("Bytes", std::string("\0\x10\xff", 3));
    const std::string file = userReg();
    // Each separator of the path is doubled in the file, and each GBK character becomes a \x
    // escape of its Unicode code point.
    EXPECT_NE(file.find("\n\"Game\"=\"C:\\\\\\x6e38\\x620f\\\\war3.exe\"\n"), std::string::npos)
        << file;
    // 792 is 0x318, so the dword is written as the eight hex digits 00000318.
    EXPECT_NE(file.find("\n\"Width\"=dword:00000318\n"), std::string::npos) << file;
    // Binary data is written as comma-separated hex bytes, the leading NUL included.
    EXPECT_NE(file.find("\n\"Bytes\"=hex:00,10,ff\n"), std::string::npos) << file;
}

TEST_F(RegistryTest, WrongTypesAndMissingValuesFailAsTheTableSays) {
    copyWineFiles();
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey(kFixtureKey, KeyOpening::ExistingOnly));
    // A type mismatch carries only its fixed text; the reason part is empty.
    const std::pair<std::string, std::string> invalid{"Invalid data type for 'Multi'", ""};
    EXPECT_EQ(registryError([&] { reg.readString("Multi"); }), invalid);
    EXPECT_EQ(registryError([&] { reg.readString("QWord"); }).first,
              "Invalid data type for 'QWord'");
    EXPECT_EQ(registryError([&] { reg.readInteger("Expand"); }).first,
              "Invalid data type for 'Expand'");
    EXPECT_EQ(registryError([&] { reg.readBool("QWord"); }).first, "Invalid data type for 'QWord'");
    EXPECT_EQ(registryError([&] { reg.readInteger("Absent"); }).first, "SRegGetDataFailed");
    EXPECT_EQ(registryError([&] { reg.readBinaryData("Absent"); }).first, "SRegGetDataFailed");

    EXPECT_EQ(reg.readString("Absent"), "") << "size -1: empty, no type check";
    EXPECT_EQ(reg.readString("Empty"), "");
    EXPECT_EQ(reg.readString("Expand"), "%SystemRoot%\\x");
    EXPECT_EQ(reg.readInteger("Number"), 0x12345678);
    // readBinaryData returns the raw stored bytes of any type, so the value that readString and
    // readBool refuse is still readable here.
    EXPECT_EQ(reg.readBinaryData("QWord"), "\x88\x77\x66\x55\x44\x33\x22\x11");
    EXPECT_EQ(reg.readBinaryData("Multi"), std::string("one\0two\0\xc8\xfd\0\0", 12))
        << "texts come as GBK, whole";
    // Worked count: one (3) + NUL + two (3) + NUL + two GBK bytes + NUL + final NUL = 3 + 1 + 3 +
    // 1 + 2 + 1 + 1 = 12.
    EXPECT_EQ(reg.dataSize("Multi"), 12);
}

TEST_F(RegistryTest, TextIsCutAtItsFirstNul) {
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
    // The explicit length passes the NUL and cd to writeString. Only ab plus one terminating NUL
    // is stored, so dataSize is 3.
    reg.writeString("Cut", std::string("ab\0cd", 5));
    EXPECT_EQ(reg.readString("Cut"), "ab");
    EXPECT_EQ(reg.dataSize("Cut"), 3);
}

TEST_F(RegistryTest, NamesAndKeysIgnoreCase) {
    Registry reg(prefix.path());
    ASSERT_TRUE(reg.openKey("Software\\Battle.net\\Configuration", KeyOpening::Create));
    reg.writeBinaryData("Diablo II Battle.net Gateways", "old");
    // The same key, opened under a different spelling of every segment, is found rather than
    // created.
    ASSERT_TRUE(reg.openKey("SOFTWARE\\battle.net\\configuration", KeyOpening::ExistingOnly));
    EXPECT_EQ(reg.readBinaryData("Diablo II Battle.net gateways"), "old");
    reg.writeBinaryData("diablo ii battle.net gateways", "new");
    EXPECT_EQ(reg.readBinaryData("Diablo II Battle.net Gateways"), "new");
    const std::string file = userReg();
    EXPECT_NE(file.find("\"Diablo II Battle.net Gateways\"=hex:6e,65,77\n"), std::string::npos)
        << "the stored name keeps its spelling: " << file;
    // No lowercase copy of the value name was added beside the original one.
    EXPECT_EQ(file.find("diablo"), std::string::npos);
}

TEST_F(RegistryTest, OpenKeyCreatesMissingKeysAndPersistsThem) {
    copyWineFiles();
    const std::string before = userReg();
    Registry reg(prefix.path());
    // Software exists in the copied file. A path with leading and trailing separators also opens
    // an existing key, and neither call changes user.reg.
    EXPECT_TRUE(reg.openKey("Software", KeyOpening::Create));
    EXPECT_TRUE(reg.openKey("\\Control Panel\\Desktop\\", KeyOpening::Create));
    EXPECT_EQ(userReg(), before) << "existing keys, also those without a block, write nothing";

    // ExistingOnly never creates: the missing key gives false, leaves no key open and sets
    // lastError.
    EXPECT_FALSE(
        reg.openKey("Software\\Blizzard Entertainment\\Warcraft III", KeyOpening::ExistingOnly));
    EXPECT_FALSE(reg.hasOpenKey());
    EXPECT_NE(reg.lastError(), "");
    EXPECT_TRUE(reg.openKey("Software\\Blizzard Entertainment\\Warcraft III", KeyOpening::Create));
    EXPECT_TRUE(reg.hasOpenKey());
    // The created key is written at once as a new block after a blank line, with the backslashes
    // of its header doubled.
    EXPECT_NE(userReg().find("\n\n[Software\\\\Blizzard Entertainment\\\\Warcraft III] "),
              std::string::npos);
    EXPECT_TRUE(
        Registry(prefix.path())
            .openKey("Software\\Blizzard Entertainment\\Warcraft III", KeyOpening::ExistingOnly));

    // The doubled separator makes an empty path segment, which openKey refuses even with Create.
    EXPECT_FALSE(reg.openKey("Software\\\\Broken", KeyOpening::Create));
    EXPECT_NE(reg.lastError(), "");
}

TEST_F(RegistryTest, RootsAreTheTwoFilesAndOnlyAnotherRootClosesTheKey) {
    Registry reg(prefix.path());
    EXPECT_EQ(reg.rootKey(), RootKey::CurrentUser);
    ASSERT_TRUE(reg.openKey("Software\\Vellicor", KeyOpening::Create));
    // Setting the root already in use keeps the open key; only a change of root closes it.
    reg.setRootKey(RootKey::CurrentUser);
    EXPECT_TRUE(reg.hasOpenKey());
    reg.setRootKey(RootKey::LocalMachine);
    EXPECT_FALSE(reg.hasOpenKey());
    ASSERT_TRUE(reg.openKey("Software\\Blizzard Entertainment\\Starcraft", KeyOpening::Create));
    reg.writeString("InstallPath", "C:\\StarCraft");
    // LocalMachine keys are written to system.reg and never to user.reg.
    EXPECT_NE(systemReg().find("Blizzard Entertainment\\\\Starcraft] "), std::string::npos);
    EXPECT_EQ(userReg().find("Starcraft"), std::string::npos);
}

// Callers tell failures apart by their kind; the text stays the fixed one of each kind.
TEST_F(RegistryTest, EachFailureCarriesItsKindWithItsFixedText) {
    copyWineFiles();
    Registry reg(prefix.path());
    // Turns a call into its error kind and text. The GetDataFailed paired with no error only marks
    // that nothing was thrown.
    const auto kindOf = [](auto call) -> std::pair<RegistryErrorKind, std::string> {
        try {
            call();
        } catch (const RegistryError& error) {
            return {error.kind(), error.what()};
        }
        return {RegistryErrorKind::GetDataFailed, "no error"};
    };
    EXPECT_EQ(kindOf([&] { reg.writeInteger("X", 1); }),
              std::pair(RegistryErrorKind::SetDataFailed, std::string("SRegSetDataFailed")));
    ASSERT_TRUE(reg.openKey(kFixtureKey, KeyOpening::ExistingOnly));
    EXPECT_EQ(kindOf([&] { reg.readInteger("Absent"); }),
              std::pair(RegistryErrorKind::GetDataFailed, std::string("SRegGetDataFailed")));
    EXPECT_EQ(
        kindOf([&] { reg.readInteger("Expand"); }),
        std::pair(RegistryErrorKind::InvalidType, std::string("Invalid data type for 'Expand'")));
}

TEST_F(RegistryTest, WithoutAnOpenKeyReadsFailAndWritesAreRefused) {
    Registry reg(prefix.path());
    // Without a key, valueExists and dataSize report absence instead of throwing, while
    // readInteger and writeInteger throw their fixed texts.
    EXPECT_FALSE(reg.valueExists("X"));
    EXPECT_EQ(reg.dataSize("X"), -1);
    EXPECT_EQ(registryError([&] { reg.readInteger("X"); }).first, "SRegGetDataFailed");
    EXPECT_EQ(registryError([&] { reg.writeInteger("X", 1); }).first, "SRegSetDataFailed");
    // The refused write did not create user.reg.
    EXPECT_FALSE(std::filesystem::exists(prefix / "user.reg"));
}

} // namespace
} // namespace vellicor
