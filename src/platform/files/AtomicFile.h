#pragma once

#include <filesystem>
#include <string_view>

namespace vellicor {

// Replaces the file with bytes so that readers see either the old or the new content, never a
// mix: a temporary file in the same folder is written, flushed to disk and renamed over the
// target. The target keeps its permissions; a symbolic link is followed to the file it names.
// Throws std::runtime_error naming the file and the system's error; the target is then
// untouched and no temporary file is left behind.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace vellicor
