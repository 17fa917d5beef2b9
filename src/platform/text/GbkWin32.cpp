/*
 * Converts GBK through the Windows code page 936 calls, taking one code or one unit per call.
 */
#include "platform/text/Gbk.h"

#include <windows.h>

namespace vellicor {

namespace {

constexpr UINT kGbk = 936;
constexpr char16_t kReplacementChar = u'\uFFFD';

bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The character of one code (one or two bytes), or nothing when code page 936 has none.
std::optional<char16_t> decode(const char* code, int size) {
    wchar_t unit = 0;
    // MB_ERR_INVALID_CHARS makes an undefined code fail instead of yielding a default character.
    // Any result other than exactly one unit counts as no character.
    if (MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, code, size, &unit, 1) != 1)
        return std::nullopt;
    return static_cast<char16_t>(unit);
}

} // namespace

// Code by code, so that each byte sequence the code page lacks becomes one U+FFFD, as on Linux.
std::u16string gbkToUtf16(std::string_view gbk) {
    std::u16string out;
    out.reserve(gbk.size());
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        const auto lead = static_cast<unsigned char>(gbk[pos]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++pos;
            continue;
        }
        // A lead byte with a byte after it is tried as a pair first. If the pair is undefined,
        // only the lead byte is consumed, as a character or U+FFFD, and the next byte starts
        // afresh.
        if (pos + 1 < gbk.size() && isLeadByte(lead)) {
            if (const auto c = decode(gbk.data() + pos, 2)) {
                out.push_back(*c);
                pos += 2;
                continue;
            }
        }
        out.push_back(decode(gbk.data() + pos, 1).value_or(kReplacementChar));
        ++pos;
    }
    return out;
}

std::string utf16ToGbk(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool pair =
            i + 1 < text.size() && isHighSurrogate(text[i]) && isLowSurrogate(text[i + 1]);
        // Surrogates never reach the code page: a pair becomes a single '?', and a lone surrogate
        // becomes its own '?'.
        if (pair || isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            out.push_back('?');
            i += pair ? 1 : 0;
            continue;
        }
        const auto unit = static_cast<wchar_t>(text[i]);
        char code[2];
        BOOL defaulted = FALSE;
        // WC_NO_BEST_FIT_CHARS together with the defaulted flag turns a look-alike substitution
        // into '?', so a character without its own code comes out as '?'.
        const int size =
            WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, &unit, 1, code, 2, nullptr, &defaulted);
        if (size <= 0 || defaulted)
            out.push_back('?');
        else
            out.append(code, static_cast<std::size_t>(size));
    }
    return out;
}

} // namespace vellicor
