#include "games/GameDirectory.h"

namespace vellicor {

namespace {

bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

} // namespace

std::string directoryOf(std::string_view gbkPath) {
    // Scanned from the start: only there is it known which bytes begin a character.
    std::size_t end = 0;
    for (std::size_t i = 0; i < gbkPath.size(); ++i) {
        const auto c = static_cast<unsigned char>(gbkPath[i]);
        if (isLeadByte(c) && i + 1 < gbkPath.size())
            ++i;
        else if (c == '\\' || c == ':')
            end = i + 1;
    }
    return std::string(gbkPath.substr(0, end));
}

} // namespace vellicor
