/*
 * Checks the INI reader and writer against the QSettings format. Reading pulls one value by
 * section and key through quoting, escapes, comments, continuation lines and repeated keys. It
 * yields nullopt when the section or key is missing, since names match case-sensitively, or when
 * the text is not a single string. Writing must produce the same bytes QSettings would. Setting a
 * value replaces it inside existing text and leaves every other line as it was.
 */
#include "data/SettingsIniText.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

// The forms QSettings writes and the hand edits it reads, with what it reads from them.
TEST(SettingsIniTextTest, ReadsValuesAsQSettingsDoes) {
    // The cases show these rules. An unquoted comma makes a list, so there is no string. A
    // semicolon starts a comment but # does not. A later key in the same section wins, while the
    // first matching section wins over a later one. Spaces inside the section brackets and a
    // percent-escaped section name still match. A quoted part and an unquoted tail join with the
    // space between them dropped. A backslash at the end of a line continues the value, keeping
    // the next line's leading spaces.
    const struct {
        const char* text;
        std::optional<std::string> value;
    } cases[] = {
        {"[Wine]\nPrefix=/home/u/游戏 前缀\n", "/home/u/游戏 前缀"},
        {"[Wine]\nPrefix=\"/a,b;c\"\n", "/a,b;c"},
        {"[Wine]\nPrefix=\"/x\\\"y=z\\\\w\"\n", "/x\"y=z\\w"},
        {"[Wine]\nPrefix=@@at\n", "@at"},
        {"[Wine]\nPrefix=\" /lead\"\n", " /lead"},
        {"[Wine]\nPrefix=/tab\\tx\n", "/tab\tx"},
        {"[Wine]\nPrefix=/x\\x41y\\101\n", "/xAyA"},
        {"[Wine]\nPrefix=/\\x4e2d\n", "/中"},
        {"[Wine]\nPrefix=/a;comment\n", "/a"},
        {"[Wine]\nPrefix = /spaced  \n", "/spaced"},
        {"# c\n; c2\n[Wine]\nPrefix=/x\n", "/x"},
        {"[Wine]\nPrefix=/a,b\n", std::nullopt},
        {"[Wine]\nPrefix=@String(/s)\n", "/s"},
        {"[Wine]\r\nPrefix=/crlf\r\n", "/crlf"},
        {"[wine]\nPrefix=/lower\n", std::nullopt},
        {"[Wine]\nprefix=/lowerkey\n", std::nullopt},
        {"[Wine]\nPrefix=/first\nPrefix=/second\n", "/second"},
        {"[Wine]\nPrefix=/a\n[Other]\nPrefix=/b\n", "/a"},
        {"[ Wine ]\nPrefix=/sp\n", "/sp"},
        {"[W%69ne]\nPrefix=/pct\n", "/pct"},
        {"[Wine]\nPrefix=\"/q\" tail\n", "/qtail"},
        {"[Wine]\nPrefix=/x\\\n  cont\n", "/x  cont"},
        {"[Wine]\nPrefix=/a#b\n", "/a#b"},
        {"junk line\n[Wine]\nPrefix=/after\n", "/after"},
        {"Prefix=/no/section\n", std::nullopt},
        {"[Wine]\nPrefix=/no/line/end", "/no/line/end"},
    };
    // Every case reads the same section and key, so only the text differs.
    for (const auto& c : cases)
        EXPECT_EQ(settingsIniValue(c.text, "Wine", "Prefix"), c.value) << c.text;
}

// Written as QSettings writes them, byte for byte, so that either reads the other's files.
TEST(SettingsIniTextTest, WritesValuesAsQSettingsDoes) {
    // The writer quotes values that hold a comma, a semicolon or a leading space. It doubles a
    // leading @, escapes quotes and backslashes, and writes a tab as \t. The last case writes the
    // digit after a control byte as its own hex escape, because the reader would take a bare digit
    // as more of the preceding hex escape.
    const struct {
        const char* value;
        const char* line;
    } cases[] = {
        {"/home/u/游戏 前缀", "Prefix=/home/u/游戏 前缀"},
        {"/a,b;c", "Prefix=\"/a,b;c\""},
        {"/x\"y=z\\w", "Prefix=\"/x\\\"y=z\\\\w\""},
        {"@at", "Prefix=@@at"},
        {" /lead", "Prefix=\" /lead\""},
        {"/tab\tx", "Prefix=/tab\\tx"},
        {"/t#h", "Prefix=/t#h"},
        {"/\x01"
         "1",
         "Prefix=/\\x1\\x31"},
    };
    for (const auto& c : cases) {
        // Written into empty text, the result is just the section header and the value line, each
        // ending in LF.
        EXPECT_EQ(withSettingsIniValue("", "Wine", "Prefix", c.value),
                  std::string("[Wine]\n") + c.line + "\n")
            << c.value;
        // Reading the written text must give back the exact value.
        EXPECT_EQ(
            settingsIniValue(withSettingsIniValue("", "Wine", "Prefix", c.value), "Wine", "Prefix"),
            c.value);
    }
}

// The cases show what a set keeps. A new section goes after a blank line, and a newline is added
// to a last line that lacks one. When the key appears in two sections of the same name, the first
// occurrence is replaced and the second is deleted, its CRLF included. The same key under another
// section stays. Comments on the replaced line are lost, while every other comment is kept.
TEST(SettingsIniTextTest, ASetValueReplacesEveryOldOneAndKeepsTheRest) {
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"an empty file", "", "[Wine]\nPrefix=/new\n"},
        {"another section only", "[Other]\nKey=1", "[Other]\nKey=1\n\n[Wine]\nPrefix=/new\n"},
        {"the key twice, in two sections", "[Wine]\nPrefix=/a\nX=1\n[Wine]\nPrefix=/b\r\n",
         "[Wine]\nPrefix=/new\nX=1\n[Wine]\n"},
        {"the same key in another section", "[Other]\nPrefix=/o\n[Wine]\n",
         "[Other]\nPrefix=/o\n[Wine]\nPrefix=/new\n"},
        {"comments", "; note\n[Wine] ; here\nPrefix=/a ; old\n",
         "; note\n[Wine] ; here\nPrefix=/new\n"},
    };
    // Each case sets the same key to /new, so only the starting text differs.
    for (const auto& c : cases)
        EXPECT_EQ(withSettingsIniValue(c.before, "Wine", "Prefix", "/new"), c.after) << c.what;
}

} // namespace
} // namespace vellicor
