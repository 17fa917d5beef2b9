#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// The game files keep the Linux path the user chose, stored as GBK text like every text of
// the program. A path GBK cannot hold is refused, never stored with its names mangled.

// The GBK text of a path; nullopt when a name is not UTF-8 or has a character GBK lacks.
std::optional<std::string> pathToGbk(const std::filesystem::path& path);
// The Linux path a stored GBK text names.
std::filesystem::path pathFromGbk(std::string_view gbk);
// Empty when the path can be stored; otherwise the message (UTF-8) that refuses it.
std::string gbkPathRefusal(const std::filesystem::path& path);

} // namespace vellicor
