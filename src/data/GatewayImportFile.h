#pragma once

#include "data/RegFileContent.h"

#include <cstddef>
#include <filesystem>

namespace vellicor {

// Files larger than this are refused before they are read: a gateway list file is a few
// kilobytes.
constexpr std::size_t kMaxImportFileSize = 4 * 1024 * 1024;

// Whether the file is read as a batch of `reg add` lines (.bat, .cmd) rather than a .reg file.
bool isRegAddBatchFile(const std::filesystem::path& file);

// The gateway lists a server's file sets: a .bat or .cmd file read as `reg add` lines, any other
// as a registry editor file. Throws RegFileError naming the file when it cannot be read.
RegFileContent readGatewayImportFile(const std::filesystem::path& file);

} // namespace vellicor
