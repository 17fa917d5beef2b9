/*
 * Finds a directory entry by name, trying the exact name first and then scanning the directory for
 * a name that sameName accepts, and tells a file from a folder.
 */
#include "platform/wine/FileNames.h"

#include "platform/registry/RegistryName.h"
#include "platform/text/Utf8.h"

#include <system_error>

namespace vellicor {

std::optional<std::filesystem::path> findEntryIgnoringCase(const std::filesystem::path& dir,
                                                           std::u16string_view name) {
    std::error_code ec;
    const std::filesystem::path exact = dir / pathFromUtf8(utf16ToUtf8(name));
    // The error_code overload returns false instead of throwing when the status cannot be read.
    if (std::filesystem::exists(exact, ec))
        return exact;
    std::filesystem::directory_iterator entries(dir, ec);
    if (ec)
        return std::nullopt;
    for (const auto& entry : entries) {
        // An entry whose name is not UTF-8 gives nullopt here and is skipped.
        const auto entryName = utf8ToUtf16(utf8FromPath(entry.path().filename()));
        // The first match in iteration order is returned; directory order is unspecified, so of
        // two names that differ only in case, either may be found.
        if (entryName && sameName(*entryName, name))
            return entry.path();
    }
    return std::nullopt;
}

bool isExistingFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

} // namespace vellicor
