#pragma once

#include "data/GbkCharacters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vellicor {

// A length byte followed by Capacity bytes of GBK text. Storing a longer text keeps
// its first bytes up to Capacity, cut before a two-byte character that would not fit
// whole: half a character would swallow the byte after it wherever the text goes.
template <std::size_t Capacity> struct ShortString {
    static_assert(Capacity < 256);
    static constexpr std::size_t capacity = Capacity;

    std::uint8_t length;
    char text[Capacity];

    std::string str() const { return std::string(text, std::min<std::size_t>(length, Capacity)); }
    std::string_view view() const {
        return std::string_view(text, std::min<std::size_t>(length, Capacity));
    }
    bool empty() const { return length == 0; }

    void assign(std::string_view bytes) {
        const std::size_t n = gbkPrefixLength(bytes, Capacity);
        if (n > 0)
            std::memcpy(text, bytes.data(), n);
        length = static_cast<std::uint8_t>(n);
    }
    void clear() { length = 0; }
};

} // namespace vellicor
