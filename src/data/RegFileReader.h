#pragma once

#include "data/RegFileContent.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vellicor {

// Files larger than this are refused before they are read: a gateway list file is a
// few kilobytes.
constexpr std::size_t kMaxRegFileSize = 4 * 1024 * 1024;

// Reads a registry editor file: "REGEDIT4" (8-bit text, taken as GBK) or "Windows
// Registry Editor Version 5.00" (UTF-16LE with a byte-order mark, or 8-bit). In a
// version 5 file the text types' hex data is UTF-16LE and converted to GBK. Throws
// RegFileError naming fileName and the line for anything malformed.
RegFileContent readRegFile(std::string_view bytes, std::string_view fileName);

// The same for a file on disk; also throws RegFileError when it cannot be read.
RegFileContent readRegFile(const std::filesystem::path& file);

} // namespace vellicor
