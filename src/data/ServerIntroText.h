#pragma once

#include <string_view>

namespace vellicor {

// The explanation of the server types, assets/ServerIntro.txt built into the program (UTF-8,
// LF line ends).
std::string_view serverIntroUtf8();

} // namespace vellicor
