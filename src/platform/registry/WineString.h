#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// The quoted-text syntax of Wine's registry files. Text is Unicode; the file is ASCII:
// \\ and the quote characters are escaped with a backslash, control characters are C escapes
// (\n, \t, ...) or octal, every other non-ASCII unit is \xHHHH. An escape followed by a
// character that would read as part of it gets its full width (\x00e9a, \0012), as Wine
// writes it.
std::string escapeWineString(std::u16string_view text, std::string_view quotes);

// Reads escaped text from line[pos] up to the unescaped endChar and moves pos past it.
// Raw bytes above 0x7F are UTF-8 (malformed ones are dropped), as Wine reads them.
// False when the line ends before endChar.
bool parseWineString(std::string_view line, std::size_t& pos, char endChar, std::u16string& text);

// Moves pos past the escaped text up to endChar as parseWineString does, without reading the
// text: no escape and no UTF-8 sequence holds endChar, so it ends at the first one that is not
// escaped.
bool skipWineString(std::string_view line, std::size_t& pos, char endChar);

} // namespace vellicor
