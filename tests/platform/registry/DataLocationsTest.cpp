#include "platform/registry/DataLocations.h"

#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace vellicor {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    void set(const std::string& name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~Environment() {
        for (const auto& [name, value] : saved_)
            set(name, value ? value->c_str() : nullptr);
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataLocationsTest, ProgramDataFollowsXdgDataHome) {
    Environment env;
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

TEST(DataLocationsTest, PrefixIsWineprefixThenWineDefaultThenOwnStore) {
    test::TempDir home;
    Environment env;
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
