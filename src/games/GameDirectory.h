#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// The folder of a Windows path in GBK: the path up to and including its last "\" or ":", or empty
// when it has neither. A 0x5C byte that is the second byte of a double-byte character is no
// separator.
std::string directoryOf(std::string_view gbkPath);

} // namespace vellicor
