#pragma once

#include "cli/CliRequest.h"

namespace vellicor {

// Reads the command line (arguments[0] is the program, the rest UTF-8). A negative number, such as
// the time zone -5, is taken as an argument, not as an option.
// --prefix is an option only withPrefixes (where the registry is a Wine prefix's files).
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                   bool withPrefixes = true);

} // namespace vellicor
