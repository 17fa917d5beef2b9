#include "platform/registry/WineString.h"

#include <gtest/gtest.h>
#include <vector>

namespace vellicor {
namespace {

std::u16string parseAll(std::string_view escaped) {
    const std::string line = std::string(escaped) + "\"";
    std::size_t pos = 0;
    std::u16string text;
    EXPECT_TRUE(parseWineString(line, pos, '"', text)) << escaped;
    EXPECT_EQ(pos, line.size());
    return text;
}

// Texts as Wine 8 writes them in its registry files (seen in files Wine saved).
const struct {
    std::u16string text;
    std::string escaped;
} kWineWritten[] = {
    {u"C:\\游戏\\war3.exe", "C:\\\\\\x6e38\\x620f\\\\war3.exe"},
    {u"名a好1中", "\\x540da\\x597d1\\x4e2d"},
    {u"é1aé-a\"q", "\\x00e91a\\xe9-a\\\"q"},
    {std::u16string(u"one\0two\0三\0", 10).substr(0, 9), "one\\0two\\0\\x4e09"},
    {u"say \"hi\" \\ there", "say \\\"hi\\\" \\\\ there"},
    {u"\x1b\t\n\r\a\b\v\f", "\\e\\t\\n\\r\\a\\b\\v\\f"},
    {std::u16string(u"\x01"
                    u"7\x02"
                    u"8",
                    4),
     "\\0017\\28"},
    {u"\U0001F30E", "\\xd83c\\xdf0e"},
};

TEST(WineStringTest, EscapesAsWineDoes) {
    for (const auto& c : kWineWritten) {
        EXPECT_EQ(escapeWineString(c.text, "\"\""), c.escaped);
        EXPECT_EQ(parseAll(c.escaped), c.text) << c.escaped;
    }
    EXPECT_EQ(escapeWineString(u"a[b]\"", "[]"), "a\\[b\\]\"") << "key names escape brackets";
}

// Every unit survives, whatever follows it, also where a short escape would swallow the
// next character.
TEST(WineStringTest, EveryUnitRoundTripsBeforeAnyFollower) {
    const char16_t followers[] = {u'0', u'7', u'8', u'a', u'F', u'g', u'"', u'\\'};
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const std::u16string alone(1, static_cast<char16_t>(unit));
        ASSERT_EQ(parseAll(escapeWineString(alone, "\"\"")), alone) << unsigned(unit);
        for (char16_t follower : followers) {
            const std::u16string text{static_cast<char16_t>(unit), follower};
            ASSERT_EQ(parseAll(escapeWineString(text, "\"\"")), text) << unsigned(unit);
        }
    }
}

// What Wine makes of text it did not write itself.
TEST(WineStringTest, ReadsLooseTextAsWineReadsIt) {
    const struct {
        std::string escaped;
        std::u16string text;
    } cases[] = {
        {"A\xc3\xa9"
         "B",
         u"AéB"}, // raw bytes are UTF-8
        {"A\xe9"
         "B",
         u"AB"},                             // malformed UTF-8 is dropped
        {"\xf0\x9f\x8c\x8e", u"\U0001F30E"}, // four bytes give a surrogate pair
        {"\\x41g\\101", u"AgA"},             // short hex and octal escapes
        {"\\xg\\q", u"xgq"},                 // \x without digits, unknown escape
        {"\\x123456", u"\x1234"
                      "56"}, // at most four hex digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseAll(c.escaped), c.text) << c.escaped;
}

TEST(WineStringTest, TextWithoutItsEndIsRefused) {
    for (const std::string line : {"abc", "abc\\\"", "abc\\"}) {
        std::size_t pos = 0;
        std::u16string text;
        EXPECT_FALSE(parseWineString(line, pos, '"', text)) << line;
        EXPECT_EQ(pos, 0u);
    }
}

// Checking a file skips texts instead of reading them: it must find the same end.
TEST(WineStringTest, SkippingEndsWhereReadingEnds) {
    std::vector<std::string> lines = {"abc",         "abc\\\"", "abc\\",          "\\\\\"x",
                                      "\\\"\\\\\"]", "a]b\"",   "\xe4\xb8\x89\"", "\\x22\"",
                                      "\\042\"",     ""};
    for (char32_t unit = 0; unit <= 0xFFFF; unit += 7)
        lines.push_back(escapeWineString(std::u16string(1, static_cast<char16_t>(unit)), "\"\"") +
                        "\"=dword:1");
    for (const std::string& line : lines) {
        for (const char end : {'"', ']'}) {
            std::size_t read = 0;
            std::size_t skipped = 0;
            std::u16string text;
            EXPECT_EQ(skipWineString(line, skipped, end), parseWineString(line, read, end, text))
                << line;
            EXPECT_EQ(skipped, read) << line;
        }
    }
}

} // namespace
} // namespace vellicor
