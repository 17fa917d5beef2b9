/*
 * Table-driven checks of three prefix helpers. `expandHomePath` should resolve only a leading `~`,
 * `$HOME` or `${HOME}` against the given home folder and give an empty path for anything else.
 * `isWinePrefix` should accept a folder only when it has `drive_c` and at least one registry file.
 * `readFileHead` should fill a caller's string with at most a given number of bytes. Each case
 * streams its input into the failure message, so a failing row names itself.
 */
#include "platform/prefixes/PrefixFiles.h"

#include "FakeHome.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// The trailing slash in `$HOME/` is dropped, so the result compares equal to `/home/player`.
// `~other` and `$HOMEDIR` are not taken as the home folder. A `$HOME` later in the path stays
// literal, and a relative or empty text yields an empty path.
TEST(PrefixFilesTest, ExpandsTheHomeFolderAtTheStartOnly) {
    const std::filesystem::path home = "/home/player";
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"~/Games/wc3", "/home/player/Games/wc3"},
        {"$HOME/Games/wc3", "/home/player/Games/wc3"},
        {"${HOME}/Games/wc3", "/home/player/Games/wc3"},
        {"~", "/home/player"},
        {"$HOME/", "/home/player"},
        {"/opt/games/$HOME", "/opt/games/$HOME"},
        {"~other/Games", ""},
        {"$HOMEDIR/Games", ""},
        {"Games/wc3", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandHomePath(c.text, home), std::filesystem::path(c.expected)) << c.text;
    // Even a leading `~` gives an empty path when the home folder is empty, so callers must treat
    // an empty result as "not expanded".
    EXPECT_EQ(expandHomePath("~/x", {}), std::filesystem::path()) << "no home folder known";
}

TEST(PrefixFilesTest, PrefixNeedsDriveCAndARegistryFile) {
    test::TempDir dir;
    test::makePrefix(dir / "both", "u", "s");
    test::makePrefix(dir / "user-only", "u", std::nullopt);
    test::makePrefix(dir / "system-only", std::nullopt, "s");
    test::makePrefix(dir / "no-registry", std::nullopt, std::nullopt);
    // `no-drive-c` holds a `user.reg` but no `drive_c`. In `reg-folders` both names exist but
    // `user.reg` is a folder, so the right names alone do not make a prefix.
    test::putFile(dir / "no-drive-c/user.reg", "u");
    std::filesystem::create_directories(dir / "reg-folders/drive_c");
    std::filesystem::create_directories(dir / "reg-folders/user.reg");
    const struct {
        const char* name;
        bool expected;
    } cases[] = {{"both", true},         {"user-only", true},   {"system-only", true},
                 {"no-registry", false}, {"no-drive-c", false}, {"reg-folders", false},
                 {"missing", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isWinePrefix(dir / c.name), c.expected) << c.name;
}

// The output is replaced, not appended to: "old" is gone after the first read. A limit above the
// file size reads the whole file. On failure the string is left empty, and a folder counts as a
// failure.
TEST(PrefixFilesTest, ReadsAtMostTheGivenBytes) {
    test::TempDir dir;
    test::putFile(dir / "f", "0123456789");
    std::string text = "old";
    ASSERT_TRUE(readFileHead(dir / "f", 4, text));
    EXPECT_EQ(text, "0123");
    ASSERT_TRUE(readFileHead(dir / "f", 100, text));
    EXPECT_EQ(text, "0123456789");
    EXPECT_FALSE(readFileHead(dir / "missing", 100, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(readFileHead(dir.path(), 100, text)) << "a folder is no file";
}

} // namespace
} // namespace vellicor
