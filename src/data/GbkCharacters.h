#pragma once

#include "platform/text/AsciiCase.h"

#include <cstddef>
#include <string_view>

namespace vellicor {

// GBK text as bytes: a lead byte followed by a trail byte is one two-byte character; any
// other byte, a lead byte without its trail byte too, stands alone.

constexpr bool isGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

constexpr bool isGbkTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Bytes of the character that starts at bytes[pos]; pos must be inside bytes.
constexpr std::size_t gbkCharacterSize(std::string_view bytes, std::size_t pos) {
    return isGbkLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size() &&
                   isGbkTrailByte(static_cast<unsigned char>(bytes[pos + 1]))
               ? 2
               : 1;
}

// The longest prefix of at most limit bytes that does not end inside a character.
constexpr std::size_t gbkPrefixLength(std::string_view bytes, std::size_t limit) {
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t next = end + gbkCharacterSize(bytes, end);
        if (next > limit)
            break;
        end = next;
    }
    return end;
}

// Equal texts, where ASCII letters that stand alone match in either case; the bytes of a
// two-byte character match only themselves (its second byte may look like a letter).
constexpr bool gbkEqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t size = gbkCharacterSize(a, i);
        if (size == 2) {
            if (a.substr(i, 2) != b.substr(i, 2))
                return false;
        } else if (lowerAsciiUnit(a[i]) != lowerAsciiUnit(b[i])) {
            return false;
        }
        i += size;
    }
    return true;
}

} // namespace vellicor
