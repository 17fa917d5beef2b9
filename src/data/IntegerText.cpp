#include "data/IntegerText.h"

#include "platform/text/Gbk.h"

#include <cstdint>
#include <limits>

namespace vellicor {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string gbkToUtf8(std::string_view gbk) {
    const std::u16string utf16 = gbkToUtf16(gbk);
    std::string utf8;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        const bool highSurrogate = c >= 0xD800 && c <= 0xDBFF;
        if (highSurrogate && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        appendUtf8(utf8, c);
    }
    return utf8;
}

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
    while (pos < gbkText.size() && gbkText[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < gbkText.size() && (gbkText[pos] == '+' || gbkText[pos] == '-')) {
        negative = gbkText[pos] == '-';
        ++pos;
    }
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
        if (magnitude > limit)
            throw ConversionError(gbkText);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace vellicor
