/*
 * Checks prefixShortPathText against HOME values set per case through test::Environment. A path
 * inside home is written from "~" after normalisation and with trailing slashes ignored. A root
 * home, a sibling folder with a longer name, a path that climbs out of home, a path elsewhere and
 * a relative path are all shown exactly as given.
 */
#include "app/PrefixTexts.h"

#include "Environment.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// The title shows a prefix under the home folder from "~", and any other path whole.
TEST(PrefixTextsTest, ShortPathWritesTheHomeFolderAsTilde) {
    const struct {
        const char* home;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/home/player", "/home/player/Games/warcraft-iii", "~/Games/warcraft-iii"},
        {"/home/player/", "/home/player/.wine/", "~/.wine"},
        {"/home/player", "/home/player", "~"},
        {"/home/player", "/home/player/./Games/../.wine", "~/.wine"},
        {"/home/player", "/home/player2/.wine", "/home/player2/.wine"},
        {"/home/player", "/home/player/../other/.wine", "/home/player/../other/.wine"},
        {"/home/player", "/mnt/games/pfx", "/mnt/games/pfx"},
        {"/home/player", "relative/pfx", "relative/pfx"},
        {"/", "/home/player/.wine", "/home/player/.wine"},
        {"/home/玩家", "/home/玩家/游戏/魔兽", "~/游戏/魔兽"},
    };
    test::Environment env;
    for (const auto& c : cases) {
        env.set("HOME", c.home);
        EXPECT_EQ(prefixShortPathText(c.path), QString::fromUtf8(c.expected))
            << c.home << " " << c.path;
    }
}

} // namespace
} // namespace vellicor
