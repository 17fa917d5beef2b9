#pragma once

#include <filesystem>

namespace vellicor {

// Renames file to wanted or, when that name is taken, to the first free one of wanted-2,
// wanted-3, ...; an existing file is never replaced. Returns the name it got. Throws
// std::runtime_error naming the file and the system's error; the file stays where it was.
std::filesystem::path renameWithoutReplacing(const std::filesystem::path& file,
                                             const std::filesystem::path& wanted);

} // namespace vellicor
