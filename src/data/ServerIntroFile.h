#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// "ServerIntro" in the program's data folder.
std::filesystem::path serverIntroFilePath();

// The file as the explanation window reads it: GBK text with CR LF line ends.
std::string serverIntroFileBytes();

// Writes the explanation to file when nothing of that name is there, creating the folder
// when needed; an existing copy is never replaced, whatever it holds. True when written.
// Throws std::runtime_error naming the file when it cannot be written.
bool installServerIntro(const std::filesystem::path& file = serverIntroFilePath());

// The explanation's lines as GBK bytes, split at CR LF, LF or CR. Throws std::runtime_error
// naming the file when it cannot be read or is too large to be the explanation.
std::vector<std::string> readServerIntroLines(const std::filesystem::path& file);

// Lines of text split at CR LF, LF or CR; a final line end starts no further line.
std::vector<std::string> splitTextLines(std::string_view text);

} // namespace vellicor
