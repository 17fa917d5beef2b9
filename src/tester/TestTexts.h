#pragma once

#include "tester/TestOutcome.h"

#include <string>
#include <string_view>

namespace vellicor {

// The texts a test leaves behind. The result cell is shown by the UI and takes
// UTF-8; the Note is a record field and takes GBK bytes. "<n>ms" is ASCII, the
// same in both.
inline constexpr std::string_view kConnectingCell = "正在连接";
inline constexpr std::string_view kTimedOutCell = "连接超时";
inline constexpr std::string_view kFailedCell = "无法连接";
inline constexpr std::string_view kTimedOutNote = "\xC1\xAC\xBD\xD3\xB3\xAC\xCA\xB1"; // 连接超时
inline constexpr std::string_view kFailedNote = "\xCE\xDE\xB7\xA8\xC1\xAC\xBD\xD3"; // 无法连接

struct ResultTexts {
    std::string cell; // UTF-8
    std::string note; // GBK
};

// The cell and Note texts of an outcome applied while its test still counts.
ResultTexts resultTexts(const TestOutcome& outcome);

} // namespace vellicor
