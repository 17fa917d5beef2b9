/*
 * Checks WinePaths' mapping both ways between Windows paths and Linux files in a fake prefix. The
 * fixture lays out drives that link inside and outside the prefix, one that dangles and one nested
 * in drive C, and table-driven cases check each mapping. Both directions are expected to follow
 * the drive links as they stand when the call is made, not when WinePaths is built.
 */
#include "platform/wine/WinePaths.h"

#include "FakePrefix.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// drive_c/Games/Warcraft III/war3.exe, drive_c/游戏/乗 (GBK 81 5C)/a.exe, a CD folder outside
// the prefix linked absolutely as d:, e: dangling, f: deeper inside drive_c.
class WinePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::makeFile(prefix.driveC() / "Games" / "Warcraft III" / "war3.exe");
        // The second GBK byte of the inner folder's name is 0x5C, the backslash code, so the case
        // for it fails if a path is split on that byte.
        test::makeFile(prefix.driveC() / "\xe6\xb8\xb8\xe6\x88\x8f" / "\xe4\xb9\x97" / "a.exe");
        test::makeFile(outside / "cdrom" / "setup.exe");
        test::makeFile(outside / "elsewhere" / "f.exe");
        prefix.link("d:", outside / "cdrom");
        // The link points to nothing, so E: maps to no file.
        prefix.link("e:", "../gone");
        // A relative link deeper into drive C, so a file under drive_c/Games lies under both C:
        // and F:.
        prefix.link("f:", "../drive_c/Games");
        // A link from outside into drive C, to check that toWindowsPath follows it to the drive
        // holding the real file.
        std::filesystem::create_symlink(prefix.driveC() / "Games", outside / "games-link");
    }

    test::FakePrefix prefix;
    test::TempDir outside;
    // Declared after prefix, so prefix is already built when paths takes its folder.
    WinePaths paths{prefix.path()};
};

// Names from the prefix folder, or "" for nullopt.
std::string relative(const std::optional<std::filesystem::path>& path,
                     const std::filesystem::path& base) {
    return path ? path->lexically_relative(base).generic_string() : "<none>";
}

TEST_F(WinePathsTest, WindowsPathsNameTheLinuxFilesBehindTheDriveLinks) {
    const struct {
        std::string windows;
        const char* expected; // relative to the prefix
    } cases[] = {
        {"C:\\", "drive_c"},
        {"C:", "drive_c"},
        {"C:\\Games\\Warcraft III\\", "drive_c/Games/Warcraft III"},
        {"C:\\Games\\Warcraft III\\war3.exe", "drive_c/Games/Warcraft III/war3.exe"},
        {"c:\\games\\WARCRAFT iii\\War3.EXE", "drive_c/Games/Warcraft III/war3.exe"},
        {"C:/Games/Warcraft III/war3.exe", "drive_c/Games/Warcraft III/war3.exe"},
        {"C:\\Games\\\\.\\Missing\\..\\Warcraft III", "drive_c/Games/Warcraft III"},
        {"C:\\..\\..\\Games", "drive_c/Games"},
        {"\\\\?\\C:\\Games", "drive_c/Games"},
        {"\\??\\C:\\Games", "drive_c/Games"},
        {"F:\\Warcraft III", "drive_c/Games/Warcraft III"},
        {"C:\\\xd3\xce\xcf\xb7\\\x81\x5c\\a.exe", // C:\游戏\乗\a.exe in GBK
         "drive_c/\xe6\xb8\xb8\xe6\x88\x8f/\xe4\xb9\x97/a.exe"},
        {"C:\\Games\\Missing", "<none>"},
        {"C:\\Games\\Warcraft III\\war3.exe\\more", "<none>"},
        {"E:\\", "<none>"},
        {"Q:\\", "<none>"},
        {"Games\\Warcraft III", "<none>"},
        {"\\Games", "<none>"},
        {"\\\\server\\share\\war3.exe", "<none>"},
        {"", "<none>"},
        {"1:\\", "<none>"},
    };
    // Each failure is reported with the Windows path that caused it.
    for (const auto& c : cases)
        EXPECT_EQ(relative(paths.toLinuxPath(c.windows), prefix.path()), c.expected) << c.windows;
}

// D: links to a folder outside the prefix by an absolute path, and the file is found despite the
// different letter case. For Z:, an outside path such as /tmp/x/elsewhere/f.exe becomes
// "Z:\tmp\x\elsewhere\f.exe" once its slashes are turned into backslashes.
TEST_F(WinePathsTest, AbsoluteLinksAndTheRootDrive) {
    EXPECT_EQ(paths.toLinuxPath("D:\\SETUP.exe"), outside / "cdrom" / "setup.exe");
    std::string z = "Z:" + (outside / "elsewhere" / "f.exe").string();
    std::replace(z.begin(), z.end(), '/', '\\');
    EXPECT_EQ(paths.toLinuxPath(z), outside / "elsewhere" / "f.exe");
}

// The cases expect the drive with the longest link, a name kept in the case it has on disk, ".."
// resolved, and files that do not exist yet, such as "not yet.exe", still mapped. A name holding a
// backslash, or the emoji name, gives nothing.
TEST_F(WinePathsTest, LinuxFilesGetTheWindowsPathOfTheDeepestDriveHoldingThem) {
    // The last 5 characters are "f.exe", which the "not yet.exe" case replaces.
    std::string elsewhere = "Z:" + (outside / "elsewhere" / "f.exe").string();
    std::replace(elsewhere.begin(), elsewhere.end(), '/', '\\');
    const struct {
        std::filesystem::path linuxPath;
        std::optional<std::string> expected;
    } cases[] = {
        {prefix.driveC() / "Games" / "Warcraft III" / "war3.exe",
         "F:\\Warcraft III\\war3.exe"}, // f: is deeper than c:
        {prefix.driveC() / "\xe6\xb8\xb8\xe6\x88\x8f" / "\xe4\xb9\x97" / "a.exe",
         "C:\\\xd3\xce\xcf\xb7\\\x81\x5c\\a.exe"},
        {prefix.driveC(), "C:\\"},
        {prefix.path() / "dosdevices" / "c:" / "x.exe", "C:\\x.exe"},
        {outside / "games-link" / "Warcraft III" / "war3.exe", "F:\\Warcraft III\\war3.exe"},
        {outside / "cdrom" / "setup.exe", "D:\\setup.exe"},
        {outside / "cdrom" / ".." / "elsewhere" / "f.exe", elsewhere},
        {outside / "elsewhere" / "f.exe", elsewhere},
        {outside / "elsewhere" / "not yet.exe",
         elsewhere.substr(0, elsewhere.size() - 5) + "not yet.exe"},
        {outside / "a\\b.exe", std::nullopt},
        {outside / "\xf0\x9f\x98\x80.exe", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths.toWindowsPath(c.linuxPath), c.expected) << c.linuxPath;
}

// With f: gone, C: is the deepest drive for the game file; with no z: link, files outside every
// drive are still expected to get a Z: path.
TEST_F(WinePathsTest, WithoutAZLinkAFileOutsideTheDrivesStillGetsZ) {
    prefix.unlink("z:");
    prefix.unlink("f:");
    std::string expected = "Z:" + (outside / "elsewhere" / "f.exe").string();
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(paths.toWindowsPath(outside / "elsewhere" / "f.exe"), expected);
    EXPECT_EQ(paths.toWindowsPath(prefix.driveC() / "Games" / "Warcraft III" / "war3.exe"),
              "C:\\Games\\Warcraft III\\war3.exe");
}

// toLinuxPath finds nothing in a prefix folder that does not exist, while toWindowsPath still
// gives the Z: form.
TEST(WinePathsWithoutPrefixTest, NothingMapsIntoAMissingPrefix) {
    test::TempDir dir;
    WinePaths paths(dir / "no-prefix");
    EXPECT_EQ(paths.toLinuxPath("C:\\"), std::nullopt);
    EXPECT_EQ(paths.toWindowsPath("/tmp/x.exe"), "Z:\\tmp\\x.exe");
}

} // namespace
} // namespace vellicor
