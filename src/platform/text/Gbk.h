#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// Code page 936 (GBK) <-> UTF-16, as a Chinese-locale Windows converts its ANSI text.
// Never fails: a byte sequence that is not GBK becomes U+FFFD, a character GBK cannot
// hold becomes '?'.
std::u16string gbkToUtf16(std::string_view gbk);
std::string utf16ToGbk(std::u16string_view text);

// The GBK text of a Unicode text only when converting it back gives the same text: nullopt
// when a character has no GBK code, where utf16ToGbk would put '?'.
std::optional<std::string> utf16ToGbkExactly(std::u16string_view text);

// For messages, which are UTF-8.
std::string gbkToUtf8(std::string_view gbk);
// For the program's own texts, kept as UTF-8 in the source; bytes that are not UTF-8 become '?'.
std::string utf8ToGbk(std::string_view utf8);

} // namespace vellicor
