/*
 * Tests where the program's files are found on POSIX. It covers the data folder taken from
 * XDG_DATA_HOME or HOME, the config file taken from XDG_CONFIG_HOME, the WINEPREFIX reading, and
 * the order chooseRegistryPrefix uses to pick a registry prefix. test::Environment sets variables,
 * and nullptr unsets them. A TempDir stands in for HOME wherever ~/.wine must be made or removed.
 */
#include "platform/files/DataLocations.h"

#include "Environment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(DataLocationsTest, ProgramDataFollowsXdgDataHome) {
    test::Environment env;
    env.set("HOME", "/home/player");
    // Only an absolute, non-empty XDG_DATA_HOME is used. An unset, empty or relative value falls
    // back to $HOME/.local/share, with vellicor appended in every case.
    const struct {
        const char* xdgDataHome;
        const char* expected;
    } cases[] = {
        {"/data", "/data/vellicor"},
        {nullptr, "/home/player/.local/share/vellicor"},
        {"", "/home/player/.local/share/vellicor"},
        {"relative/data", "/home/player/.local/share/vellicor"},
    };
    for (const auto& c : cases) {
        env.set("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(programDataDir(), std::filesystem::path(c.expected));
    }
}

TEST(DataLocationsTest, PrefixIsWineprefixThenWineDefaultThenOwnStore) {
    test::TempDir home;
    test::Environment env;
    env.set("HOME", home.path().c_str());
    // Unset so that the program's own store lands under the temporary HOME.
    env.set("XDG_DATA_HOME", nullptr);

    env.set("WINEPREFIX", "/games/prefix");
    EXPECT_EQ(chooseRegistryPrefix(), std::filesystem::path("/games/prefix"));

    env.set("WINEPREFIX", nullptr);
    std::filesystem::create_directories(home / ".wine");
    // The ~/.wine folder alone is not taken as a prefix while it lacks user.reg.
    EXPECT_EQ(chooseRegistryPrefix(), home.path() / ".local/share/vellicor")
        << "a ~/.wine without user.reg is no prefix";

    test::writeFile(home / ".wine/user.reg", "WINE REGISTRY Version 2\n");
    // Once user.reg exists, ~/.wine wins over the program's own store.
    EXPECT_EQ(chooseRegistryPrefix(), home / ".wine");
}

TEST(DataLocationsTest, WinePrefixVariableIsSetNonEmptyAndMadeAbsolute) {
    test::Environment env;
    env.set("WINEPREFIX", nullptr);
    // Unset and empty both give no value.
    EXPECT_EQ(winePrefixVariable(), std::nullopt);
    env.set("WINEPREFIX", "");
    EXPECT_EQ(winePrefixVariable(), std::nullopt);
    env.set("WINEPREFIX", "/games/prefix");
    EXPECT_EQ(winePrefixVariable(), std::filesystem::path("/games/prefix"));
    env.set("WINEPREFIX", "games/prefix");
    // A relative value is made absolute against the current working folder.
    EXPECT_EQ(winePrefixVariable(), std::filesystem::current_path() / "games/prefix");
}

TEST(DataLocationsTest, ConfigFileFollowsXdgConfigHome) {
    test::Environment env;
    env.set("HOME", "/home/player");
    env.set("XDG_CONFIG_HOME", nullptr);
    // With XDG_CONFIG_HOME unset, the file lies under $HOME/.config.
    EXPECT_EQ(programConfigFile(),
              std::filesystem::path("/home/player/.config/vellicor/vellicor.conf"));
    env.set("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(programConfigFile(), std::filesystem::path("/cfg/vellicor/vellicor.conf"));
}

// Command line, $WINEPREFIX, remembered choice, ~/.wine with user.reg, the program's own folder.
TEST(DataLocationsTest, PrefixPrecedence) {
    test::TempDir home;
    test::Environment env;
    env.set("HOME", home.path().c_str());
    env.set("XDG_DATA_HOME", nullptr);
    // The remembered folder exists and ~/.wine holds user.reg, so every earlier source must beat
    // both.
    std::filesystem::create_directories(home / "remembered");
    std::filesystem::create_directories(home / ".wine");
    test::writeFile(home / ".wine/user.reg", "WINE REGISTRY Version 2\n");
    const auto remembered = home / "remembered";
    const auto store = home / ".local/share/vellicor";
    using Path = std::optional<std::filesystem::path>;
    const struct {
        const char* what;
        Path commandLine;
        const char* winePrefix;
        Path remembered;
        bool wineDefault;
        std::filesystem::path expected;
    } cases[] = {
        {"command line first", "/cmd", "/env", remembered, true, "/cmd"},
        {"then $WINEPREFIX", std::nullopt, "/env", remembered, true, "/env"},
        {"an empty command line counts not", "", "/env", std::nullopt, true, "/env"},
        {"then the remembered choice", std::nullopt, nullptr, remembered, true, remembered},
        {"an empty $WINEPREFIX counts not", std::nullopt, "", remembered, true, remembered},
        {"a vanished remembered folder is passed over", std::nullopt, nullptr, home / "gone", true,
         home / ".wine"},
        {"a relative remembered folder is passed over", std::nullopt, nullptr,
         std::filesystem::path("remembered"), true, home / ".wine"},
        {"then ~/.wine", std::nullopt, nullptr, std::nullopt, true, home / ".wine"},
        {"then the program's own folder", std::nullopt, nullptr, std::nullopt, false, store},
    };
    // Cases run in order on one HOME. Removing user.reg is permanent, so the case that needs it
    // gone comes last.
    for (const auto& c : cases) {
        env.set("WINEPREFIX", c.winePrefix);
        if (!c.wineDefault)
            std::filesystem::remove(home / ".wine/user.reg");
        EXPECT_EQ(chooseRegistryPrefix(c.commandLine, c.remembered), c.expected) << c.what;
    }
}

TEST(DataLocationsTest, RelativeCommandLinePrefixIsFromTheWorkingFolder) {
    test::Environment env;
    env.set("WINEPREFIX", nullptr);
    // A relative command-line prefix is joined to the current working folder.
    EXPECT_EQ(chooseRegistryPrefix(std::filesystem::path("games/pfx"), std::nullopt),
              std::filesystem::current_path() / "games/pfx");
}

} // namespace
} // namespace vellicor
