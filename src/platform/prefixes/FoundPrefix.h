#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace vellicor {

// Who made or keeps a prefix.
enum class PrefixOrigin {
    WinePrefixVariable, // $WINEPREFIX
    WineDefault,        // ~/.wine
    Lutris,             // label: the game's name
    Bottles,            // label: the bottle's name
    PlayOnLinux,        // label: the prefix's folder name
    Winetricks,         // label: the prefix's folder name
    CrossOver,          // label: the bottle's folder name
    Heroic,             // label: the prefix's folder name, Heroic's name for the game
    Steam,              // label: the app id; detail: the game's name when Steam has it
    ProgramStore        // the program's own folder
};

// A folder that may be a prefix, and where it was found.
struct PrefixCandidate {
    std::filesystem::path path;
    PrefixOrigin origin = PrefixOrigin::WineDefault;
    std::string label;
    std::string detail;
};

// A prefix with what its registry files tell at a glance.
struct FoundPrefix : PrefixCandidate {
    std::string arch;       // "win32", "win64", or empty when the files do not say
    std::uint64_t tags = 0; // bit n set: the marker with tag n was seen
};

} // namespace vellicor
