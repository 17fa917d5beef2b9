/*
 * Checks serverTypeText against single type bytes. Known codes get their label, and the 0x10 bit
 * adds "+D2GS" (0x11, 0x13, and 0x10 alone giving 未知+D2GS). Other bytes, such as 0x07, 0x15 and
 * 0xFF, give 未知 followed by the byte in hex, while 0x00 gives plain 未知.
 */
#include "favourites/ServerTypeText.h"

#include <gtest/gtest.h>

namespace vellicor {
namespace {

TEST(ServerTypeText, LabelThenD2gsSuffix) {
    const struct {
        std::uint8_t byte;
        const char* text;
    } cases[] = {{0x00, "未知"},       {0x02, "WarForge"},         {0x04, "FSGS"},
                 {0x11, "PvPGN+D2GS"}, {0x13, "BnetD/BnetW+D2GS"}, {0x10, "未知+D2GS"},
                 {0x07, "未知(0x07)"}, {0x21, "未知(0x21)"},       {0x2F, "未知(0x2F)"},
                 {0x15, "未知(0x15)"}, {0xFF, "未知(0xFF)"}};
    // Casting the byte to int prints a failing case as a number rather than as a raw char.
    for (const auto& c : cases)
        EXPECT_EQ(serverTypeText(c.byte), QString::fromUtf8(c.text)) << int(c.byte);
}

} // namespace
} // namespace vellicor
