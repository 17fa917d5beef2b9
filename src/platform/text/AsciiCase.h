#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vellicor {

// ASCII letters in lower case, whatever the locale; every other unit (a GBK or UTF-8 byte, any
// other UTF-16 unit) as it is.
template <class Char> constexpr Char lowerAsciiUnit(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

inline std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = lowerAsciiUnit(c);
    return lower;
}

constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAsciiUnit(a[i]) != lowerAsciiUnit(b[i]))
            return false;
    return true;
}

} // namespace vellicor
