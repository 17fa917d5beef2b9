#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vellicor {

// Windows finds names without regard to case, and so does Wine on a Linux folder where the
// exact name is missing: the entry of dir whose name is name, exactly or else in another case.
// nullopt when there is none (or dir cannot be read).
std::optional<std::filesystem::path> findEntryIgnoringCase(const std::filesystem::path& dir,
                                                           std::u16string_view name);

// A file counts as existing only when it is present and not a folder.
bool isExistingFile(const std::filesystem::path& path);

} // namespace vellicor
