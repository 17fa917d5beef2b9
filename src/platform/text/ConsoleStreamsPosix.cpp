#include "platform/text/ConsoleStreams.h"

#include <iostream>

namespace vellicor {

std::ostream& consoleOut() {
    return std::cout;
}

std::ostream& consoleErr() {
    return std::cerr;
}

} // namespace vellicor
