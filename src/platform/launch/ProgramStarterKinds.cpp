/*
 * Tells Windows programs, batch files and shortcuts apart from other files by matching the file
 * extension without regard to case.
 */
#include "platform/launch/ProgramStarter.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vellicor {

namespace {

constexpr std::array<std::string_view, 4> kWindowsExtensions = {".exe", ".com", ".bat", ".lnk"};

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // Only A to Z are lowered; bytes of 128 and above pass through unchanged, so UTF-8 in a
        // name is left as it is.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

} // namespace

bool ProgramStarter::isWindowsProgram(const std::filesystem::path& file) {
    const std::string extension = lowerAscii(file.extension().string());
    return std::find(kWindowsExtensions.begin(), kWindowsExtensions.end(), extension) !=
           kWindowsExtensions.end();
}

} // namespace vellicor
