/*
 * Parses decimal text into a 32-bit int and throws ConversionError, whose message shows the
 * offending GBK text in UTF-8.
 */
#include "data/IntegerText.h"

#include "platform/text/Gbk.h"

#include <cstdint>
#include <limits>

namespace vellicor {

namespace {

std::string invalidIntegerMessage(std::string_view gbkText) {
    std::string message = "'";
    message += gbkToUtf8(gbkText);
    message += "' is not a valid integer value";
    return message;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

ConversionError::ConversionError(std::string_view gbkText)
    : std::runtime_error(invalidIntegerMessage(gbkText)) {}

int strToInt(std::string_view gbkText) {
    std::size_t pos = 0;
    // Only spaces are skipped, and only before the sign; trailing blanks fail the digit check.
    while (pos < gbkText.size() && gbkText[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < gbkText.size() && (gbkText[pos] == '+' || gbkText[pos] == '-')) {
        negative = gbkText[pos] == '-';
        ++pos;
    }
    // Empty text, blanks only, or a lone sign has no digits and is rejected.
    if (pos == gbkText.size())
        throw ConversionError(gbkText);

    // Accumulate the magnitude in 64 bits; stop as soon as it leaves the 32-bit range.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; pos < gbkText.size(); ++pos) {
        if (!isDigit(gbkText[pos]))
            throw ConversionError(gbkText);
        magnitude = magnitude * 10 + (gbkText[pos] - '0');
        // Checking after each digit keeps the 64-bit sum small, however long the text is.
        if (magnitude > limit)
            throw ConversionError(gbkText);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace vellicor
