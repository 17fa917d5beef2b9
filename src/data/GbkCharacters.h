#pragma once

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

} // namespace vellicor
