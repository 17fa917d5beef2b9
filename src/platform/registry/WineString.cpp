/*
 * Converts between UTF-16 text and the escaped ASCII quoted form of Wine's registry files.
 * escapeWineString writes each unit as itself, behind a backslash, as a C escape, in octal or as
 * \x hex. parseWineString turns such text back into UTF-16, reading raw bytes above 0x7F as UTF-8.
 * skipWineString finds where the same text ends without decoding it. Parsing and skipping stop at
 * the same endChar because both let a backslash take the character after it.
 */
#include "platform/registry/WineString.h"

#include "platform/text/HexDigit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vellicor {

namespace {

// C escapes for the control characters that have one; '.' where octal is used.
constexpr char kControlEscapes[33] = ".......abtnvfr.............e....";

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// Writes one code point into room the caller has provided, two units for values above 0xFFFF, and
// returns the next free slot. For example, 0x1F600 becomes 0xD83D 0xDE00.
char16_t* appendCodePoint(char16_t* out, char32_t c) {
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    return out;
}

// Decodes one UTF-8 sequence starting at line[pos] (a byte above 0x7F). Returns false and
// skips one byte when it is malformed, overlong or a surrogate.
bool decodeUtf8(std::string_view line, std::size_t& pos, char32_t& c) {
    const auto lead = static_cast<unsigned char>(line[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return false;
    }
    if (pos + length > line.size()) {
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(line[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 80 decodes to 0, which is below 0x800, so it is
    // rejected.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    return true;
}

// pos points just past the backslash. Reads the escape letter and any digits after it, and always
// yields exactly one unit.
char16_t parseEscape(std::string_view line, std::size_t& pos) {
    const char c = line[pos++];
    switch (c) {
    case 'a':
        return u'\a';
    case 'b':
        return u'\b';
    case 'e':
        return 0x1B;
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'v':
        return u'\v';
    case 'x': {
        // \x with no hex digit after it is a plain 'x'. Otherwise up to four digits are read, so
        // \x00e9a is U+00E9 followed by 'a'.
        if (pos >= line.size() || hexDigitValue(line[pos]) < 0)
            return u'x';
        char16_t value = 0;
        for (int digits = 0; digits < 4 && pos < line.size() && hexDigitValue(line[pos]) >= 0;
             ++digits)
            value = static_cast<char16_t>(value * 16 + hexDigitValue(line[pos++]));
        return value;
    }
    default:
        // Any other character that is not an octal digit stands for itself, which is how an
        // escaped backslash or quote is read. Octal takes up to three digits, so \0012 is unit 1
        // followed by '2'.
        if (!isOctalDigit(c))
            return static_cast<unsigned char>(c);
        char16_t value = static_cast<char16_t>(c - '0');
        for (int digits = 1; digits < 3 && pos < line.size() && isOctalDigit(line[pos]); ++digits)
            value = static_cast<char16_t>(value * 8 + (line[pos++] - '0'));
        return value;
    }
}

} // namespace

std::string escapeWineString(std::u16string_view text, std::string_view quotes) {
    std::string out;
    out.reserve(text.size() + 8);
    char buffer[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool hasNext = i + 1 < text.size();
        const char16_t next = hasNext ? text[i + 1] : 0;
        // Uses the full four-digit width only when the next unit would read as a hex digit: U+00E9
        // before 'a' is \x00e9a, and before a space it is \xe9.
        if (c > 127) {
            const bool nextIsHexDigit =
                hasNext && next < 128 && hexDigitValue(static_cast<char>(next)) >= 0;
            std::snprintf(buffer, sizeof buffer, nextIsHexDigit ? "\\x%04x" : "\\x%x", unsigned{c});
            out += buffer;
        } else if (c < 32) {
            if (kControlEscapes[c] != '.') {
                out += '\\';
                out += kControlEscapes[c];
            } else {
                // Octal is likewise padded to three digits before an octal digit: unit 1 before
                // '2' is \0012, and before 'x' it is \1.
                const bool nextIsOctalDigit = hasNext && next >= u'0' && next <= u'7';
                std::snprintf(buffer, sizeof buffer, nextIsOctalDigit ? "\\%03o" : "\\%o",
                              unsigned{c});
                out += buffer;
            }
        } else {
            const char ascii = static_cast<char>(c);
            if (ascii == '\\' || quotes.find(ascii) != std::string_view::npos)
                out += '\\';
            out += ascii;
        }
    }
    return out;
}

bool parseWineString(std::string_view line, std::size_t& pos, char endChar, std::u16string& text) {
    // No byte makes more than one unit but a 4-byte UTF-8 sequence, which makes two.
    text.resize(line.size() - std::min(pos, line.size()));
    char16_t* const begin = text.data();
    char16_t* out = begin;
    std::size_t p = pos;
    while (p < line.size() && line[p] != endChar) {
        const char c = line[p];
        // A backslash that is the line's last byte falls through to the plain branch and is kept
        // as itself.
        if (c == '\\' && p + 1 < line.size()) {
            ++p;
            *out++ = parseEscape(line, p);
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            char32_t codePoint = 0;
            if (decodeUtf8(line, p, codePoint))
                out = appendCodePoint(out, codePoint);
        } else {
            *out++ = static_cast<unsigned char>(c);
            ++p;
        }
    }
    text.resize(static_cast<std::size_t>(out - begin));
    // When endChar is missing, the result is false and pos is left unchanged, though text still
    // holds what was decoded.
    if (p >= line.size())
        return false;
    pos = p + 1;
    return true;
}

// A backslash takes the character after it along, so endChar ends the text where an even run
// of backslashes, or none, comes before it.
bool skipWineString(std::string_view line, std::size_t& pos, char endChar) {
    for (std::size_t from = pos; from < line.size();) {
        const auto* found =
            static_cast<const char*>(std::memchr(line.data() + from, endChar, line.size() - from));
        if (found == nullptr)
            return false;
        const auto at = static_cast<std::size_t>(found - line.data());
        std::size_t backslashes = 0;
        // Counts the backslashes just before the candidate, never going back past pos. With one
        // backslash the candidate is escaped and the search resumes after it; with two it ends the
        // text.
        while (at - backslashes > pos && line[at - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0) {
            pos = at + 1;
            return true;
        }
        from = at + 1;
    }
    return false;
}

} // namespace vellicor
