#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// UTF-8 <-> UTF-16 for file names and messages. Linux file names are UTF-8 bytes.
// nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace vellicor
