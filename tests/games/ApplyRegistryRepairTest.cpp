/*
 * Tests applyRegistryRepair on a Wine-style prefix folder of .reg files kept in a temporary
 * directory. makeRegistryRepair builds the list of values for one game and executable path.
 * applyRegistryRepair writes them through a Registry and returns an outcome. A second Registry on
 * the same folder then checks what was written. The cases cover string value types, values the
 * repair leaves alone, the 64-bit redirect for gkStarCraft, and a first key that cannot be opened.
 */
#include "games/ApplyRegistryRepair.h"

#include "platform/registry/Registry.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

class ApplyRegistryRepairTest : public ::testing::Test {
protected:
    // Each test gets its own prefix folder, so user.reg and system.reg start absent unless the
    // test writes them.
    test::TempDir prefix;
};

TEST_F(ApplyRegistryRepairTest, EveryValueReadsBackAsAString) {
    // The existing key holds InstallPath as a string and a binary hex value, so the test can see
    // one overwritten by the repair and the other kept.
    test::writeFile(prefix / "user.reg", "WINE REGISTRY Version 2\n"
                                         ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                                         "\n#arch=win32\n\n"
                                         "[Software\\\\Blizzard Entertainment\\\\Warcraft III] 1\n"
                                         "\"InstallPath\"=\"D:\\\\Old\\\\\"\n"
                                         "\"Battle.net Gateways\"=hex:31,30,30,31,00\n");
    const RegistryRepair repair =
        makeRegistryRepair(gkWarCraft3, "C:\\Games\\Warcraft III\\war3.exe");
    Registry registry(prefix.path());
    EXPECT_EQ(applyRegistryRepair(repair, registry), RepairOutcome::Done);
    // Applying must leave no key open on the Registry it was given.
    EXPECT_FALSE(registry.hasOpenKey());

    Registry reader(prefix.path());
    for (const RepairValue& value : repair.values) {
        reader.setRootKey(value.root);
        ASSERT_TRUE(reader.openKey(value.key, KeyOpening::ExistingOnly)) << value.key;
        // A string of n characters reports n + 1 bytes because of its NUL; for example "abc"
        // reports 4.
        EXPECT_EQ(reader.dataSize(value.name), static_cast<int>(value.data.size() + 1))
            << value.key << " " << value.name << ": a string with its NUL";
        EXPECT_EQ(reader.readString(value.name), value.data) << value.key << " " << value.name;
    }
    ASSERT_TRUE(
        reader.openKey("Software\\Blizzard Entertainment\\Warcraft III", KeyOpening::ExistingOnly));
    // The expected bytes are built with an explicit length of 5 so the trailing NUL is part of the
    // comparison.
    EXPECT_EQ(reader.readBinaryData("Battle.net Gateways"), std::string("1001\0", 5))
        << "values the repair does not name stay";
}

TEST_F(ApplyRegistryRepairTest, StarCraftGoesWhereA32BitProgramFindsHklm) {
    // The hive is marked win64, so the HKLM key for gkStarCraft must appear under Wow6432Node. Its
    // StarEdit value is the executable's folder, written with doubled backslashes as the .reg
    // format escapes them.
    test::writeFile(prefix / "system.reg", "WINE REGISTRY Version 2\n"
                                           ";; All keys relative to \\\\Machine\n"
                                           "\n#arch=win64\n");
    Registry registry(prefix.path());
    ASSERT_EQ(
        applyRegistryRepair(makeRegistryRepair(gkStarCraft, "C:\\SC\\StarCraft.exe"), registry),
        RepairOutcome::Done);
    const std::string system = test::readFile(prefix / "system.reg");
    EXPECT_NE(system.find("\\\\Wow6432Node\\\\Blizzard Entertainment\\\\Starcraft]"),
              std::string::npos)
        << system;
    EXPECT_NE(system.find("\"StarEdit\"=\"C:\\\\SC\\\\\""), std::string::npos) << system;
    EXPECT_FALSE(std::filesystem::exists(prefix / "user.reg")) << "HKCU is not touched";
}

TEST_F(ApplyRegistryRepairTest, AnUnreadableFirstKeyWritesNothing) {
    // Content with no registry header cannot be opened. The outcome is FirstKeyNotOpened, the file
    // keeps its exact bytes, and no key stays open.
    const std::string broken = "not a registry file\n";
    test::writeFile(prefix / "user.reg", broken);
    Registry registry(prefix.path());
    EXPECT_EQ(applyRegistryRepair(makeRegistryRepair(gkDiablo2, "C:\\D2\\Game.exe"), registry),
              RepairOutcome::FirstKeyNotOpened);
    EXPECT_EQ(test::readFile(prefix / "user.reg"), broken);
    EXPECT_FALSE(registry.hasOpenKey());
}

} // namespace
} // namespace vellicor
