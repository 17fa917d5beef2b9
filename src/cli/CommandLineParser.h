#pragma once

#include "cli/CliRequest.h"

namespace vellicor {

// Reads the command line (arguments[0] is the program, the rest UTF-8). A negative number, such as
// the time zone -5, is taken as an argument, not as an option.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace vellicor
