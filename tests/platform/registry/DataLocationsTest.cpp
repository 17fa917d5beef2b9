/*
 * Checks where program data and the registry prefix are placed, given environment variables set
 * through `test::Environment`, which restores them when each test ends.
 */
#include "platform/registry/DataLocations.h"

#include "Environment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// Only an absolute `XDG_DATA_HOME` is used. An unset, empty or relative one falls back to
// `$HOME/.local/share`, and `vellicor` is appended in every case.
TEST(DataLocationsTest, ProgramDataFollowsXdgDataHome) {
    test::Environment env;
    env.set("HOME", "/home/player");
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

// `WINEPREFIX` wins even though `/games/prefix` does not exist. Without it, `~/.wine` is chosen
// only once it holds `user.reg`; otherwise the program's own store is used.
TEST(DataLocationsTest, PrefixIsWineprefixThenWineDefaultThenOwnStore) {
    test::TempDir home;
    test::Environment env;
    env.set("HOME", home.path().c_str());
    env.set("XDG_DATA_HOME", nullptr);

    env.set("WINEPREFIX", "/games/prefix");
    EXPECT_EQ(chooseRegistryPrefix(), std::filesystem::path("/games/prefix"));

    env.set("WINEPREFIX", nullptr);
    std::filesystem::create_directories(home / ".wine");
    EXPECT_EQ(chooseRegistryPrefix(), home.path() / ".local/share/vellicor")
        << "a ~/.wine without user.reg is no prefix";

    test::writeFile(home / ".wine/user.reg", "WINE REGISTRY Version 2\n");
    EXPECT_EQ(chooseRegistryPrefix(), home / ".wine");
}

} // namespace
} // namespace vellicor
