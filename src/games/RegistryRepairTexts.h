#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// The repair command's messages, UTF-8.
inline constexpr const char* kRepairCaption = "修复注册表";
inline constexpr const char* kRepairFailedCaption = "修复注册表失败";
inline constexpr const char* kRepairNoGameFileText = "请先指定游戏文件!";
inline constexpr const char* kRepairKeyNotOpenedText = "无法打开注册表项!";
inline constexpr const char* kRepairDoneText = "注册表修复完毕!";
// A game file whose Linux path has no Windows form in the prefix (a name holding a backslash).
inline constexpr const char* kRepairNoWindowsPathText =
    "无法把游戏文件的路径转换为Wine中的Windows路径!";

// The question before writing: the folder stands directly between the two fixed texts.
std::string repairConfirmationText(std::string_view gbkDirectory);

} // namespace vellicor
