#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// 8-bit text as a Chinese-locale Windows (code page 936) reads it into Unicode and an ANSI
// program reads it back: a lead byte takes the next byte with it unless that is a NUL or
// the end, and a pair that is no character, or a lead byte left alone, becomes '?'. So
// "\x81\x00" gives "?\0" and "\x81\x22" a lone "?", as Wine's regedit stores them.
std::string asAnsiCodePageReadsIt(std::string_view bytes);

} // namespace vellicor
