#include "games/InstallFolder.h"

#include "data/GameTable.h"
#include "platform/registry/RegistryError.h"
#include "platform/wine/WinePaths.h"

#include "FakePrefix.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

class InstallFolderTest : public ::testing::Test {
protected:
    void setInstallPath(GameKind game, const std::string& text) {
        const GameFacts& where = gameFacts(game);
        registry.setRootKey(where.installRoot);
        ASSERT_TRUE(registry.openKey(std::string(where.installKey), KeyOpening::Create));
        registry.writeString("InstallPath", text);
        registry.closeKey();
    }
    // Reads through a fresh Registry with ExistingOnly, so the check itself never creates the key.
    bool keyExists(RootKey root, const char* key) {
        Registry reader(prefix.path());
        reader.setRootKey(root);
        return reader.openKey(key, KeyOpening::ExistingOnly);
    }

    test::FakePrefix prefix;
    Registry registry{prefix.path()};
    WinePaths paths{prefix.path()};
};

TEST_F(InstallFolderTest, EachGameLooksInItsOwnKeyAndRoot) {
    const struct {
        GameKind game;
        RootKey root;
        const char* key;
    } cases[] = {
        {gkWarCraft3, RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Warcraft III"},
        {gkDiablo2, RootKey::CurrentUser, "Software\\Blizzard Entertainment\\Diablo II"},
        {gkStarCraft, RootKey::LocalMachine, "Software\\Blizzard Entertainment\\StarCraft"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(keyExists(c.root, c.key));
        const InstallFolderLookup empty = lookUpInstallFolder(c.game, registry, paths);
        EXPECT_TRUE(empty.keyOpened);
        EXPECT_EQ(empty.folder, std::nullopt);
        EXPECT_TRUE(keyExists(c.root, c.key)) << "the lookup creates the key";

        // Each game gets its own folder, named from its enum value, so one case cannot find
        // another case's folder.
        const std::string folder = "Game" + std::to_string(c.game);
        std::filesystem::create_directories(prefix.driveC() / folder);
        // A lower-case drive letter and a trailing backslash still resolve to the drive_c folder.
        setInstallPath(c.game, "c:\\" + folder + "\\");
        const InstallFolderLookup found = lookUpInstallFolder(c.game, registry, paths);
        EXPECT_TRUE(found.keyOpened);
        EXPECT_EQ(found.folder, prefix.driveC() / folder);
        // The lookup closes the key it opened, which leaves the shared Registry free.
        EXPECT_FALSE(registry.hasOpenKey());
    }
}

TEST_F(InstallFolderTest, AFolderThatIsNotThereOpensTheDefaultFolder) {
    setInstallPath(gkDiablo2, "C:\\Diablo II");
    const InstallFolderLookup lookup = lookUpInstallFolder(gkDiablo2, registry, paths);
    EXPECT_TRUE(lookup.keyOpened);
    EXPECT_EQ(lookup.folder, std::nullopt);
}

TEST_F(InstallFolderTest, AnUnreadableRegistryLeavesTheDialogAsItWas) {
    // StarCraft's key lives under LocalMachine, so breaking system.reg makes that key fail to
    // open.
    test::writeFile(prefix.path() / "system.reg", "not a registry file\n");
    const InstallFolderLookup lookup = lookUpInstallFolder(gkStarCraft, registry, paths);
    EXPECT_FALSE(lookup.keyOpened);
}

TEST_F(InstallFolderTest, AnInstallPathThatIsNoStringIsADataTypeError) {
    registry.setRootKey(RootKey::CurrentUser);
    ASSERT_TRUE(
        registry.openKey("Software\\Blizzard Entertainment\\Warcraft III", KeyOpening::Create));
    registry.writeInteger("InstallPath", 3);
    try {
        lookUpInstallFolder(gkWarCraft3, registry, paths);
        FAIL() << "no error";
    } catch (const RegistryError& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'InstallPath'");
    }
    // The lookup leaves no key open even when it throws.
    EXPECT_FALSE(registry.hasOpenKey());
}

} // namespace
} // namespace vellicor
