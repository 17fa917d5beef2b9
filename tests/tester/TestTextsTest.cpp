/*
 * Checks that each Note text is the GBK form of the matching cell text, converting the UTF-8 cell
 * texts with iconv.
 */
#include "tester/TestTexts.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace vellicor {
namespace {

std::string utf8ToGbk(std::string_view utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    // Twice the input size is enough, because GBK never needs more bytes for a character than
    // UTF-8 does.
    std::string in(utf8), out(utf8.size() * 2, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    EXPECT_NE(rc, static_cast<std::size_t>(-1));
    // dstLeft is the unused tail of the buffer, so this keeps only the converted bytes.
    out.resize(out.size() - dstLeft);
    return out;
}

TEST(TestTextsTest, NoteTextsAreTheGbkFormOfTheCellTexts) {
    EXPECT_EQ(std::string(kTimedOutNote), utf8ToGbk(kTimedOutCell));
    EXPECT_EQ(std::string(kFailedNote), utf8ToGbk(kFailedCell));
}

} // namespace
} // namespace vellicor
