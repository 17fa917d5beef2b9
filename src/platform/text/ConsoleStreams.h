#pragma once

#include <ostream>

namespace vellicor {

// Standard output and standard error taking UTF-8. On Linux they are std::cout and std::cerr;
// on Windows a console gets wide characters and a file or pipe the console's code page when
// that is UTF-8, else GBK (code page 936), so that the text is never mojibake.
std::ostream& consoleOut();
std::ostream& consoleErr();
// Standard output for documents that are UTF-8 by their format (JSON): a file or pipe gets the
// bytes as they are, whatever the console's code page; a console, wide characters as above.
std::ostream& consoleUtf8Out();

} // namespace vellicor
