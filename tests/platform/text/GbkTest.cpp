#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

struct GbkPair {
    const char* what;
    std::string gbk;
    std::u16string unicode;
};

// Microsoft's code page 936, which Wine's follows, puts 0xFE50 in the private use area; the
// Linux path, where glibc's CP936 lacks it, takes GB18030's radical.
#ifdef _WIN32
constexpr char16_t kRadicalFE50 = u'\ue815';
#else
constexpr char16_t kRadicalFE50 = u'\u2e81';
#endif

// Both directions agree with code page 936 as Windows has it.
const GbkPair kPairs[] = {
    {"ASCII with NUL", std::string("a\0z", 3), std::u16string(u"a\0z", 3)},
    {"Chinese", "\xd3\xce\xcf\xb7", u"游戏"},
    {"path", "C:\\\xd3\xce\xcf\xb7\\war3.exe", u"C:\\游戏\\war3.exe"},
    {"euro at 0x80", "\x80", u"\u20ac"},
    {"middle dot of 936, not of GB2312", "\xa1\xa4", u"\u00b7"},
    {"em dash", "\xa1\xaa", u"\u2014"},
    {"user-defined area", "\xaa\xa1", u"\ue000"},
    {"radical missing from glibc's GBK", "\xfe\x50", std::u16string(1, kRadicalFE50)},
    {"lead byte with ASCII trail", "\x81\x41", u"\u4e04"},
};

TEST(GbkTest, ConvertsBothWaysLikeCodePage936) {
    for (const auto& pair : kPairs) {
        EXPECT_EQ(gbkToUtf16(pair.gbk), pair.unicode) << pair.what;
        EXPECT_EQ(utf16ToGbk(pair.unicode), pair.gbk) << pair.what;
    }
}

TEST(GbkTest, BytesThatAreNotGbkBecomeReplacementCharacters) {
    const struct {
        std::string gbk;
        std::u16string unicode;
    } cases[] = {
        {"ab\xd3", u"ab\ufffd"}, // a record field cut inside a character
        {"\xff"
         "a",
         u"\ufffd"
         "a"}, // no such byte in 936
        {"\x81\x7f"
         "b",
         u"\ufffd\x7f"
         "b"}, // 0x7f is no trail byte
        {"\xd3\xce\x81", u"游\ufffd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gbkToUtf16(c.gbk), c.unicode);
}

TEST(GbkTest, CharactersGbkCannotHoldBecomeQuestionMarks) {
    const struct {
        std::u16string unicode;
        std::string gbk;
    } cases[] = {
        {u"a\U0001F600b", "a?b"},                // a surrogate pair is one character
        {std::u16string(u"x\xd800y", 3), "x?y"}, // a lone surrogate
        {u"\u0e01\u4e2d", "?\xd6\xd0"},          // Thai, then Chinese
        {std::u16string(u"\xdc00", 1), "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf16ToGbk(c.unicode), c.gbk);
}

TEST(GbkTest, LongTextsConvertWhole) {
    std::string gbk;
    std::u16string unicode;
    for (int i = 0; i < 5000; ++i) {
        gbk += "\xd6\xd0z";
        unicode += u"中z";
    }
    EXPECT_EQ(gbkToUtf16(gbk), unicode);
    EXPECT_EQ(utf16ToGbk(unicode), gbk);
}

TEST(GbkTest, Utf8ForMessages) {
    EXPECT_EQ(gbkToUtf8("C:\\\xd3\xce\xcf\xb7"), "C:\\游戏");
    EXPECT_EQ(gbkToUtf8("\xff"), "\xef\xbf\xbd");
}

TEST(GbkTest, Utf8TextsBecomeGbk) {
    for (const auto& pair : kPairs)
        EXPECT_EQ(utf8ToGbk(gbkToUtf8(pair.gbk)), pair.gbk) << pair.what;
    const struct {
        const char* what;
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"outside GBK, four bytes",
         "a\xf0\x9f\x98\x80"
         "b",
         "a?b"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"cut sequence at the end", "\xe6\xb8", "??"},
        {"byte no sequence starts with", "\xf8\x88\x80\x80\x80", "?????"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.what;
}

} // namespace
} // namespace vellicor
