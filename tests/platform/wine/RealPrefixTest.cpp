/*
 * Checks path mapping and batch-file starting against a real Wine prefix, with winepath and cmd as
 * the reference. Each test starts the prefix's wine server first and ends it last; marker files
 * written by the batch files show that they ran, and in which folder.
 */
#include "platform/launch/ProgramStarter.h"
#include "platform/wine/WinePaths.h"

#include "RealWinePrefix.h"
#include "RunProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellicor {
namespace {

std::string withoutLineEnd(std::string text) {
    // Strips any mix of \n and \r at the end, so the comparisons see only the path.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// What winepath, Wine's own mapping, says for a path.
std::string winepath(const std::filesystem::path& prefix, const char* option,
                     const std::string& path) {
    std::string output;
    // A non-zero exit fails the test but still returns what was captured.
    EXPECT_EQ(test::runWithPrefix(prefix, {"wine", "winepath", option, path}, &output), 0);
    return withoutLineEnd(output);
}

TEST(RealPrefixTest, PathsMapAsWineMapsThem) {
    VELLICOR_REAL_WINE_PREFIX(prefix);
    ASSERT_TRUE(test::startWineServer(prefix));
    const WinePaths paths(prefix);
    test::TempDir outside;
    std::filesystem::create_directory(outside / "Folder With Space");

    const auto system32 = paths.toLinuxPath("c:\\WINDOWS\\System32");
    ASSERT_TRUE(system32);
    // equivalent compares the files themselves, so differences in case between the mapped path and
    // the real one do not matter.
    EXPECT_TRUE(std::filesystem::equivalent(*system32, prefix / "drive_c/windows/system32"));
    const auto cmd = paths.toLinuxPath("C:\\windows\\system32\\CMD.EXE");
    ASSERT_TRUE(cmd);
    EXPECT_TRUE(std::filesystem::equivalent(
        *cmd, winepath(prefix, "-u", "C:\\windows\\system32\\cmd.exe")));

    // Covers a file inside drive_c, the drive's own folder and a path outside the prefix
    // containing a space; the Windows form must match winepath's text exactly.
    for (const auto& linuxPath : {prefix / "drive_c" / "windows" / "notepad.exe",
                                  prefix / "drive_c", outside / "Folder With Space" / "war3.exe"}) {
        const auto windows = paths.toWindowsPath(linuxPath);
        ASSERT_TRUE(windows) << linuxPath;
        EXPECT_EQ(*windows, winepath(prefix, "-w", linuxPath.string())) << linuxPath;
    }
    test::endWineServer(prefix);
}

TEST(RealPrefixTest, ABatchFileRunsThroughWineInItsOwnFolder) {
    VELLICOR_REAL_WINE_PREFIX(prefix);
    ASSERT_TRUE(test::startWineServer(prefix));
    test::TempDir dir;
    const auto folder = dir / "My Games; it's here";
    std::filesystem::create_directory(folder);
    const auto batch = folder / "Make Marker.BAT";
    // The marker is named relative to the working folder, so it lands beside the batch file only
    // if cmd runs there.
    test::writeFile(batch, "@echo off\r\necho started> marker.txt\r\n");

    const StartResult result = ProgramStarter(prefix).start(batch);
    ASSERT_TRUE(result.started) << result.message;
    EXPECT_TRUE(test::waitForFile(folder / "marker.txt", 120))
        << "the batch file did not write its marker in its own folder";
    test::endWineServer(prefix);
}

// Names that cmd.exe reads as its own, in the file's name and in its folder's, reach Wine as
// they are: each batch file runs and writes its marker.
TEST(RealPrefixTest, BatchFilesNamedWithCmdsOwnCharactersRunThroughWine) {
    VELLICOR_REAL_WINE_PREFIX(prefix);
    ASSERT_TRUE(test::startWineServer(prefix));
    test::TempDir dir;
    // The folder holds cmd's special characters and a %PATH% pair, which must reach Wine without
    // cmd reading them.
    const auto folder = dir / "Games & (1); 100% ^ %PATH%";
    std::filesystem::create_directory(folder);
    const std::vector<std::string> names = {"a&b.bat", "a;b.bat", "a(b).bat", "100%.bat",
                                            "a^b.bat"};
    for (std::size_t i = 0; i < names.size(); ++i)
        test::writeFile(folder / names[i],
                        "@echo off\r\necho started> marker" + std::to_string(i) + ".txt\r\n");
    for (const std::string& name : names) {
        const StartResult result = ProgramStarter(prefix).start(folder / name);
        EXPECT_TRUE(result.started) << name << ": " << result.message;
    }
    // All files start before any wait, so the batch files may run at the same time.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(test::waitForFile(folder / ("marker" + std::to_string(i) + ".txt"), 120))
            << names[i] << " did not run";
    test::endWineServer(prefix);
}

} // namespace
} // namespace vellicor
