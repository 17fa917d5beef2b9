#include "platform/files/SafeRename.h"

#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace vellicor {

namespace {

constexpr int kMaxAttempts = 1000;

} // namespace

// MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses a name that is taken, by itself.
std::filesystem::path renameWithoutReplacing(const std::filesystem::path& file,
                                             const std::filesystem::path& wanted) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::filesystem::path target = wanted;
        if (attempt > 1)
            target += "-" + std::to_string(attempt);
        if (MoveFileExW(file.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
            return target;
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            throw std::runtime_error("无法把文件 \"" + utf8FromPath(file) + "\" 改名为 \"" +
                                     utf8FromPath(target) + "\"：" + win32ErrorText(error));
    }
    throw std::runtime_error("无法把文件 \"" + utf8FromPath(file) + "\" 改名：\"" +
                             utf8FromPath(wanted) + "\" 及其编号的名字都已被占用");
}

} // namespace vellicor
