#pragma once

#include "data/RegFileContent.h"

#include <string_view>

namespace vellicor {

// Reads a registry editor file as Wine's regedit imports it: "REGEDIT4" (8-bit text, read in
// the GBK code page) or "Windows Registry Editor Version 5.00" (UTF-16LE with a byte-order mark,
// or 8-bit; the text types' hex data is UTF-16LE, converted to GBK). A line that cannot be read
// is skipped and listed; throws RegFileError naming fileName only for a file that is no
// registry file or holds nothing that can be read.
RegFileContent readRegFile(std::string_view bytes, std::string_view fileName);

} // namespace vellicor
