#pragma once

#include <filesystem>
#include <string>

// The system's rename that refuses a taken name: SafeRenamePosix.cpp, SafeRenameWin32.cpp.
namespace vellicor::safe_rename_native {

enum class RenameResult { Renamed, NameTaken, Failed };

// Renames from to `to` unless `to` exists; when it fails otherwise, failure holds the system's
// reason.
RenameResult renameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::string& failure);

} // namespace vellicor::safe_rename_native
