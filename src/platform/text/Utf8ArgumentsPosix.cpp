/*
 * Copies each argv entry exactly as given, the program name first.
 */
#include "platform/text/Utf8Arguments.h"

namespace vellicor {

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace vellicor
