#pragma once

#include <filesystem>
#include <string>

namespace vellicor {

// "ServerIntro" in the program's data folder.
std::filesystem::path serverIntroFilePath();

// The file as the explanation window reads it: GBK text with CR LF line ends.
std::string serverIntroFileBytes();

// Writes the explanation to file when nothing of that name is there, creating the folder
// when needed; an existing copy is never replaced, whatever it holds. True when written.
// Throws std::runtime_error naming the file when it cannot be written.
bool installServerIntro(const std::filesystem::path& file = serverIntroFilePath());

} // namespace vellicor
