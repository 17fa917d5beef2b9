#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// A message box: text and caption, UTF-8.
struct War3BuildReport {
    std::string text;
    std::string caption;
};

// Which WarCraft III build, patch level and loaders sit in the game folder, told by the
// files' presence and exact sizes; names match without regard to case, as on Windows. With
// no folder, or no war3.exe in it, the message saying so. Lines of the report are separated by
// a lone CR. A file that is there but cannot be opened throws std::runtime_error naming it.
War3BuildReport makeWar3BuildReport(const std::optional<std::filesystem::path>& gameFolder);

// The lines of a report text as a message box shows them.
std::vector<std::string> reportLines(std::string_view text);

} // namespace vellicor
