/*
 * Tests findWar3GameFolder over a FakePrefix's Registry and WinePaths. The folder of an existing
 * game file wins over the registry. Otherwise the current user's InstallPath under kWar3Key names
 * the folder, matched in any letter case and with or without a trailing backslash, and a folder
 * that does not exist gives no result. No key may stay open afterwards, not even when a non-string
 * InstallPath throws RegistryError.
 */
#include "games/War3GameFolder.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/wine/WinePaths.h"

#include "FakePrefix.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

const char* kWar3Key = "SOFTWARE\\Blizzard Entertainment\\Warcraft III";

class War3GameFolderTest : public ::testing::Test {
protected:
    // Creates the key if needed and closes it again, so each lookup starts with no open key.
    void writeInstallPath(const std::string& text) {
        registry.setRootKey(RootKey::CurrentUser);
        ASSERT_TRUE(registry.openKey(kWar3Key, KeyOpening::Create));
        registry.writeString("InstallPath", text);
        registry.closeKey();
    }

    // prefix is declared first, so it is built before registry and paths, whose initialisers take
    // its path.
    test::FakePrefix prefix;
    Registry registry{prefix.path()};
    WinePaths paths{prefix.path()};
};

TEST_F(War3GameFolderTest, TheGameFileFolderComesFirst) {
    const auto file = test::makeFile(prefix.driveC() / "\xe6\xb8\xb8\xe6\x88\x8f" / "war3.exe");
    std::filesystem::create_directories(prefix.driveC() / "Other");
    writeInstallPath("C:\\Other\\");
    const std::string gbk = (prefix.driveC() / "\xd3\xce\xcf\xb7" / "war3.exe").string(); // GBK
    EXPECT_EQ(findWar3GameFolder(gbk, registry, paths), file.parent_path());
}

TEST_F(War3GameFolderTest, ElseTheFolderInstallPathNames) {
    std::filesystem::create_directories(prefix.driveC() / "Games" / "Warcraft III");
    const struct {
        std::string installPath;
        std::optional<std::filesystem::path> folder;
    } cases[] = {
        {"C:\\Games\\Warcraft III\\", prefix.driveC() / "Games" / "Warcraft III"},
        {"C:\\Games\\Warcraft III", prefix.driveC() / "Games" / "Warcraft III"},
        {"c:\\GAMES\\warcraft iii\\", prefix.driveC() / "Games" / "Warcraft III"},
        {"C:\\Missing\\", std::nullopt},
        {"", std::nullopt},
    };
    // None of these game files can be used: an empty path, a missing file, and drive C itself,
    // which is a folder. So every case falls back to InstallPath.
    for (const std::string& gameFile :
         {std::string(), (prefix.driveC() / "gone.exe").string(), prefix.driveC().string()}) {
        for (const auto& c : cases) {
            writeInstallPath(c.installPath);
            EXPECT_EQ(findWar3GameFolder(gameFile, registry, paths), c.folder)
                << "game file '" << gameFile << "', InstallPath " << c.installPath;
            EXPECT_FALSE(registry.hasOpenKey());
        }
    }
}

// With no game file and no key, the lookup returns nothing yet leaves kWar3Key behind. A fresh
// Registry on the same prefix can open it with ExistingOnly.
TEST_F(War3GameFolderTest, NoGameFileAndNoKeyLeavesTheKeyCreated) {
    EXPECT_EQ(findWar3GameFolder("", registry, paths), std::nullopt);
    Registry reader(prefix.path());
    EXPECT_TRUE(reader.openKey(kWar3Key, KeyOpening::ExistingOnly));
}

TEST_F(War3GameFolderTest, AnInstallPathThatIsNoStringIsADataTypeError) {
    registry.setRootKey(RootKey::CurrentUser);
    ASSERT_TRUE(registry.openKey(kWar3Key, KeyOpening::Create));
    // A binary value named InstallPath makes the lookup throw. The test left the key open itself,
    // yet none may be open after the throw.
    registry.writeBinaryData("InstallPath", "C:\\");
    EXPECT_THROW(findWar3GameFolder("", registry, paths), RegistryError);
    EXPECT_FALSE(registry.hasOpenKey());
}

} // namespace
} // namespace vellicor
