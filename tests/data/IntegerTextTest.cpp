/*
 * Tests strToInt's decimal parsing and the ConversionError it throws for any other text. Leading
 * blanks, a sign and leading zeros are accepted within the 32-bit int range. Trailing blanks,
 * tabs, other bases, fractions, full-width digits and overflow throw, and the message quotes the
 * text converted from GBK to UTF-8.
 */
#include "data/IntegerText.h"

#include <gtest/gtest.h>

#include <string>

namespace vellicor {
namespace {

TEST(StrToInt, AcceptsDecimalIntegers) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"00", 0},
        {"07", 7},
        {"256", 256},
        {"-9", -9},
        {"+12", 12},
        {"  300", 300},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"000000000000042", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RejectsEverythingElse) {
    const char* cases[] = {
        "",    "   ",  "-",          "+",           "1 ",
        "1a",  "0x10", "$10",        "1.5",         "--1",
        "+-1", " - 1", "2147483648", "-2147483649", "99999999999999999999",
        "\t5", "１２",
    };
    for (const char* text : cases)
        EXPECT_THROW(strToInt(text), ConversionError) << text;
}

TEST(StrToInt, MessageShowsTheTextInUtf8) {
    try {
        strToInt("1x");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1x' is not a valid integer value");
    }
    try {
        // The GBK bytes of 中 come back in the message as its UTF-8 bytes.
        strToInt("\xD6\xD0"); // GBK "中"
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'\xE4\xB8\xAD' is not a valid integer value");
    }
    try {
        // A lead byte with no trail still gives a message, with that byte replaced rather than
        // copied raw.
        strToInt("\x81"); // a lead byte with nothing after it
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'\xEF\xBF\xBD' is not a valid integer value");
    }
}

} // namespace
} // namespace vellicor
