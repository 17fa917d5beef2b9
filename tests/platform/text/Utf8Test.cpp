/*
 * Tests the UTF-8 and UTF-16 conversions. Well-formed text must survive both directions, malformed
 * UTF-8 yields nullopt rather than substituted characters, and an unpaired surrogate becomes
 * U+FFFD. The last test checks utf16ToGbkExactly, which gives GBK bytes only when every character
 * has a GBK form.
 */
#include "platform/text/Utf8.h"
#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(Utf8Test, WellFormedTextConvertsBothWays) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"war3.exe", u"war3.exe"},
        {"\xc3\xa9", u"\u00e9"},
        {"\xe6\xb8\xb8\xe6\x88\x8f", u"\u6e38\u620f"},
        {"\xef\xbf\xbd", u"\ufffd"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},
        {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf8Test, MalformedBytesAreNoText) {
    // Each string breaks UTF-8 in a different way; the last one holds GBK bytes.
    for (const std::string bytes :
         {"\x80", "\xc3", "\xc3\x28", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80",
          "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xff", "a\xd3\xce"})
        EXPECT_EQ(utf8ToUtf16(bytes), std::nullopt) << testing::PrintToString(bytes);
}

TEST(Utf8Test, AnUnpairedSurrogateBecomesTheReplacementCharacter) {
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xef\xbf\xbd"
                                                                         "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xef\xbf\xbd");
}

TEST(Utf16ToGbkExactlyTest, OnlyTextGbkHoldsWhole) {
    EXPECT_EQ(utf16ToGbkExactly(u"C:\\\u6e38\u620f\\war3.exe"), "C:\\\xd3\xce\xcf\xb7\\war3.exe");
    // The trail byte here is the ASCII backslash, and it must come out unchanged.
    EXPECT_EQ(utf16ToGbkExactly(u"\u4e57"), "\x81\x5c");
    // A question mark in the text is not taken for a character that failed to convert.
    EXPECT_EQ(utf16ToGbkExactly(u"what?"), "what?");
    EXPECT_EQ(utf16ToGbkExactly(u"\U0001F600"), std::nullopt);
    EXPECT_EQ(utf16ToGbkExactly(u"\uac8c"), std::nullopt); // a Hangul syllable
}

} // namespace
} // namespace vellicor
