/*
 * Builds on the platform's gbkToUtf16 and utf16ToGbk. Conversions to and from UTF-8 pass through
 * UTF-16, and the exact conversion checks its result by converting it back.
 */
#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"

namespace vellicor {

namespace {

constexpr char16_t kReplacementChar = u'\uFFFD';

} // namespace

std::string gbkToUtf8(std::string_view gbk) {
    return utf16ToUtf8(gbkToUtf16(gbk));
}

std::optional<std::string> utf16ToGbkExactly(std::u16string_view text) {
    std::string gbk = utf16ToGbk(text);
    // A '?' that utf16ToGbk put in place of a missing character reads back differently, so the
    // comparison fails. A '?' already present in the text reads back the same.
    if (gbkToUtf16(gbk) != text)
        return std::nullopt;
    return gbk;
}

std::string utf8ToGbk(std::string_view utf8) {
    std::u16string text;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80    ? 0
                          : lead >= 0xF8 ? -1
                          : lead >= 0xF0 ? 3
                          : lead >= 0xE0 ? 2
                          : lead >= 0xC0 ? 1
                                         : -1;
        // Keeps the lead byte's payload bits, since 0x3F >> extra gives 0x1F, 0x0F or 0x07. For é
        // (C3 A9) this yields 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        char32_t c = extra <= 0 ? lead : lead & (0x3F >> extra);
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            text.push_back(kReplacementChar);
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (c >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(c));
        }
    }
    return utf16ToGbk(text);
}

} // namespace vellicor
