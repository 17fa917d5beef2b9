#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// UTF-8 <-> UTF-16 for file names and messages. Linux file names are UTF-8 bytes.
// nullopt when the bytes are not well-formed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

// A file name given as UTF-8 (an argument, a message) and back: Linux keeps the bytes, Windows
// converts to and from its wide-character names.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace vellicor
