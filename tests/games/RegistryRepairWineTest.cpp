/*
 * Writes the WarCraft III and StarCraft repairs into a real Wine prefix through Registry, then
 * starts wineserver and runs `wine reg query` on each key. The test passes only if Wine itself
 * reads the values back as REG_SZ strings with the expected data.
 */
#include "games/ApplyRegistryRepair.h"

#include "platform/registry/Registry.h"

#include "RealWinePrefix.h"
#include "RunProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// The lines of `wine reg query <key>` without CRs.
std::string regQuery(const std::filesystem::path& prefix, const std::string& key) {
    std::string output;
    // A non-zero exit fails here, with the key named in the message.
    EXPECT_EQ(test::runWithPrefix(prefix, {"wine", "reg", "query", key}, &output), 0) << key;
    // Stripped so that each printed line ends in a bare newline, which is what expectLines
    // searches for.
    std::erase(output, '\r');
    return output;
}

void expectLines(const std::string& output, const std::vector<std::string>& values) {
    // Each value must appear as a whole line, indented by four spaces.
    for (const std::string& line : values)
        EXPECT_NE(output.find("\n    " + line + "\n"), std::string::npos)
            << "missing '" << line << "' in:\n"
            << output;
}

TEST(RegistryRepairWineTest, WineReadsWhatTheRepairWrote) {
    VELLICOR_REAL_WINE_PREFIX(prefix);
    Registry registry(prefix); // no server runs yet: our writes are refused while one does
    // Both repairs must return Done before Wine is asked anything.
    ASSERT_EQ(applyRegistryRepair(
                  makeRegistryRepair(gkWarCraft3, "C:\\Games\\Warcraft III\\war3.exe"), registry),
              RepairOutcome::Done);
    ASSERT_EQ(
        applyRegistryRepair(makeRegistryRepair(gkStarCraft, "D:\\Star Craft\\sc.lnk"), registry),
        RepairOutcome::Done);

    // The server is started only now, so the queries read the files the repairs saved.
    ASSERT_TRUE(test::startWineServer(prefix));
    const std::string war3 = "HKCU\\Software\\Blizzard Entertainment\\Warcraft III";
    expectLines(regQuery(prefix, war3),
                {"InstallPath    REG_SZ    C:\\Games\\Warcraft III\\",
                 "Program    REG_SZ    C:\\Games\\Warcraft III\\Warcraft III.exe"});
    expectLines(regQuery(prefix, war3 + "\\DelOpt0"),
                {"File0    REG_SZ    w3z", "File2    REG_SZ    w3p",
                 "Path2    REG_SZ    C:\\Games\\Warcraft III\\save"});
    expectLines(regQuery(prefix, war3 + "\\DelOpt2"),
                {"File3    REG_SZ    j", "Path3    REG_SZ    C:\\Games\\Warcraft III\\Logs"});
    expectLines(regQuery(prefix, war3 + "\\DelOpt3"),
                {"Path0    REG_SZ    C:\\Games\\Warcraft III\\Errors"});

    // A 32-bit program's HKLM\Software is Wow6432Node in a 64-bit prefix.
    const bool win64 =
        test::readFile(prefix / "system.reg").find("\n#arch=win64\n") != std::string::npos;
    const std::string starcraft = win64 ? "HKLM\\Software\\Wow6432Node\\Blizzard "
                                          "Entertainment\\Starcraft"
                                        : "HKLM\\Software\\Blizzard Entertainment\\Starcraft";
    expectLines(regQuery(prefix, starcraft),
                {"Brood War    REG_SZ    y", "InstallPath    REG_SZ    D:\\Star Craft\\",
                 "StarEdit    REG_SZ    D:\\Star Craft\\",
                 "Program    REG_SZ    D:\\Star Craft\\Starcraft.exe"});
    test::endWineServer(prefix);
}

} // namespace
} // namespace vellicor
