#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vellicor {

class Registry;
class WinePaths;

// The WarCraft III folder the build report looks at: the folder of the game file (a Linux
// path, GBK text) when that names an existing file, else the Linux folder the "InstallPath"
// of HKCU\SOFTWARE\Blizzard Entertainment\Warcraft III names (the key is created when
// missing). nullopt when there is neither, or "InstallPath" names no folder here.
std::optional<std::filesystem::path> findWar3GameFolder(std::string_view gameFileGbk,
                                                        Registry& registry, const WinePaths& paths);

} // namespace vellicor
