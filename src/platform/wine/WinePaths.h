#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// The games are Windows programs in a Wine prefix and name their files by Windows paths; the
// user picks Linux files. This maps between the two through the prefix's drive links
// (dosdevices/c: -> ../drive_c, z: -> /), as Wine does. Windows paths are GBK text. On Windows
// the two are one: a path is its own Windows path.
class WinePaths {
public:
    explicit WinePaths(std::filesystem::path prefixDir);

    // The existing Linux file or folder a Windows path names ("C:\Games\Warcraft III\").
    // Drive letters and names match without regard to case where the exact name is missing.
    // nullopt when the path has no drive, the drive has no link or nothing is there.
    std::optional<std::filesystem::path> toLinuxPath(std::string_view windowsPath) const;

    // The Windows path by which a game in the prefix finds a Linux file: the drive whose link
    // holds it (the deepest one), else Z:. nullopt when a name cannot be written in GBK or
    // holds a backslash, which Windows would read as a separator.
    std::optional<std::string> toWindowsPath(const std::filesystem::path& linuxPath) const;

    const std::filesystem::path& prefixDir() const { return prefixDir_; }

private:
    std::optional<std::filesystem::path> driveRoot(char16_t letter) const;

    std::filesystem::path prefixDir_;
};

} // namespace vellicor
