#pragma once

#include <filesystem>

namespace vellicor {

// What a path names, false when it cannot be told (no such path, no access).
bool isRegularFile(const std::filesystem::path& path);
bool isDirectory(const std::filesystem::path& path);

} // namespace vellicor
