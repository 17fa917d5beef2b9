/*
 * Checks that a chosen file exists and is not a folder, then passes its absolute path to the
 * platform's startFile together with the Wine prefix, Wine and opener held by the object.
 */
#include "platform/launch/ProgramStarter.h"

#include "platform/launch/ProgramStarterNative.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <utility>

namespace vellicor {

namespace {

constexpr std::array<std::string_view, 4> kWindowsExtensions = {".exe", ".com", ".bat", ".lnk"};

} // namespace

ProgramStarter::ProgramStarter(std::filesystem::path winePrefix, std::string wineProgram,
                               std::string opener)
    : winePrefix_(std::move(winePrefix)), wineProgram_(std::move(wineProgram)),
      opener_(std::move(opener)) {}

StartResult ProgramStarter::start(const std::filesystem::path& file) const {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    // A failing absolute or existence check, or a folder, ends here with a not-found message that
    // names the file as given.
    if (ec || !std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec))
        return StartResult{false, "找不到文件：" + utf8FromPath(file)};
    return program_starter_native::startFile(path, winePrefix_, wineProgram_, opener_);
}

bool ProgramStarter::isWindowsProgram(const std::filesystem::path& file) {
    // extension() takes the last dot onward, so "Setup.EXE" gives ".exe", and a name without a dot
    // gives an empty string, which matches nothing.
    const std::string extension = lowerAscii(file.extension().string());
    return std::find(kWindowsExtensions.begin(), kWindowsExtensions.end(), extension) !=
           kWindowsExtensions.end();
}

} // namespace vellicor
