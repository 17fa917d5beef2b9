/*
 * Checks that a UTF-8 Linux path converts to GBK and back unchanged or, when it holds characters
 * or bytes GBK cannot store, is refused with a UTF-8 message that names GBK and the path.
 */
#include "platform/wine/GbkPath.h"

#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

struct GbkPathCase {
    const char* what;
    std::string linuxPath; // UTF-8 bytes, as Linux names files
    // nullopt means the path must be refused.
    std::optional<std::string> gbk;
};

// CTest names each case after this.
void PrintTo(const GbkPathCase& c, std::ostream* out) {
    *out << c.what;
}

class GbkPathTest : public ::testing::TestWithParam<GbkPathCase> {};

TEST_P(GbkPathTest, StoresThePathAsGbkOrRefusesIt) {
    const GbkPathCase& c = GetParam();
    EXPECT_EQ(pathToGbk(c.linuxPath), c.gbk);
    const std::string refusal = gbkPathRefusal(c.linuxPath);
    if (c.gbk) {
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(pathFromGbk(*c.gbk), std::filesystem::path(c.linuxPath)) << "round trip";
    } else {
        EXPECT_NE(refusal.find("GBK"), std::string::npos) << refusal;
        EXPECT_TRUE(utf8ToUtf16(refusal).has_value()) << "the message itself is UTF-8";
    }
}

// The 0x5C case checks that a GBK trail byte equal to the ASCII backslash stays in place; the
// question mark case checks that ordinary punctuation passes through.
INSTANTIATE_TEST_SUITE_P(
    Paths, GbkPathTest,
    ::testing::Values(
        GbkPathCase{"ascii", "/home/me/Games/war3.exe", "/home/me/Games/war3.exe"},
        GbkPathCase{"chinese", "/home/me/\xe6\xb8\xb8\xe6\x88\x8f/war3.exe",
                    "/home/me/\xd3\xce\xcf\xb7/war3.exe"},
        GbkPathCase{"trail byte 0x5C", "/g/\xe4\xb9\x97/a.exe", "/g/\x81\x5c/a.exe"}, // 乗
        GbkPathCase{"emoji", "/home/me/\xf0\x9f\x98\x80/war3.exe", std::nullopt},
        GbkPathCase{"hangul", "/home/me/\xea\xb2\x8c\xec\x9e\x84/war3.exe", std::nullopt},
        GbkPathCase{"not UTF-8", "/home/me/\xd3\xce\xcf\xb7/war3.exe", std::nullopt},
        GbkPathCase{"question mark stays", "/home/me/what?.exe", "/home/me/what?.exe"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names allow only letters, digits and underscores, so every other character of the
        // label becomes '_'.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(GbkPathRefusalTest, NamesThePath) {
    const std::string refusal = gbkPathRefusal("/home/me/\xf0\x9f\x98\x80/war3.exe");
    EXPECT_NE(refusal.find("/home/me/\xf0\x9f\x98\x80/war3.exe"), std::string::npos) << refusal;
    // A byte that is not UTF-8 must appear replaced in the refusal, so the message stays valid
    // text.
    const std::string broken = gbkPathRefusal("/home/\xff/war3.exe");
    EXPECT_NE(broken.find("/home/\xef\xbf\xbd/war3.exe"), std::string::npos) << broken;
}

} // namespace
} // namespace vellicor
