#include "platform/wine/WinePaths.h"

#include "platform/text/Gbk.h"

#include <system_error>
#include <utility>

// On Windows the games run on the system itself: a file's Windows path is its own path.
namespace vellicor {

WinePaths::WinePaths(std::filesystem::path prefixDir) : prefixDir_(std::move(prefixDir)) {}

std::optional<std::filesystem::path> WinePaths::toLinuxPath(std::string_view windowsPath) const {
    const std::filesystem::path path(gbkToUtf16(windowsPath));
    std::error_code ec;
    if (!path.has_root_name() || !std::filesystem::exists(path, ec))
        return std::nullopt;
    return path;
}

std::optional<std::string> WinePaths::toWindowsPath(const std::filesystem::path& linuxPath) const {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::absolute(linuxPath, ec).lexically_normal();
    if (ec)
        return std::nullopt;
    return utf16ToGbkExactly(path.u16string());
}

} // namespace vellicor
