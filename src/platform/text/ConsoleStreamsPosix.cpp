/*
 * Each stream here is the standard one, unchanged, so bytes pass through exactly as given.
 */
#include "platform/text/ConsoleStreams.h"

#include <iostream>

namespace vellicor {

std::ostream& consoleOut() {
    return std::cout;
}

std::ostream& consoleErr() {
    return std::cerr;
}

std::ostream& consoleUtf8Out() {
    return std::cout;
}

} // namespace vellicor
