#pragma once

#include <string>
#include <vector>

namespace vellicor {

// The program's arguments, the program first, as UTF-8: on Linux the bytes given, on Windows
// the wide-character command line converted, so that Chinese names survive any code page.
std::vector<std::string> utf8Arguments(int argc, char** argv);

} // namespace vellicor
