#pragma once

#include <filesystem>
#include <string>

namespace vellicor {

// What became of a start: a message (UTF-8, for the user) when nothing started.
struct StartResult {
    bool started = false;
    std::string message;
};

// Starts a chosen file the way the Windows shell would open it. A Windows program, batch file
// or shortcut runs through Wine in the games' prefix, in its own folder; any other file goes to
// the desktop's default opener. Neither is waited for. The file's name reaches Wine as it is,
// whatever characters cmd.exe would read as its own (& ; ( ) % ^).
class ProgramStarter {
public:
    explicit ProgramStarter(std::filesystem::path winePrefix, std::string wineProgram = "wine",
                            std::string opener = "xdg-open");

    StartResult start(const std::filesystem::path& file) const;

    // .exe, .com, .bat and .lnk, in any case.
    static bool isWindowsProgram(const std::filesystem::path& file);

private:
    std::filesystem::path winePrefix_;
    std::string wineProgram_;
    std::string opener_;
};

} // namespace vellicor
