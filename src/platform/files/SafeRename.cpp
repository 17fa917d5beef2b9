#include "platform/files/SafeRename.h"

#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <string>

namespace vellicor {

namespace {

constexpr int kMaxAttempts = 1000;

// Renames unless target exists. Where the file system cannot refuse by itself, the test for
// the target comes first, leaving only a tiny window.
bool renameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::filesystem::path renameWithoutReplacing(const std::filesystem::path& file,
                                             const std::filesystem::path& wanted) {
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::filesystem::path target = wanted;
        if (attempt > 1)
            target += "-" + std::to_string(attempt);
        if (renameIfFree(file, target))
            return target;
        if (errno != EEXIST)
            throw std::runtime_error("无法把文件 \"" + file.string() + "\" 改名为 \"" +
                                     target.string() + "\"：" + systemErrorText(errno));
    }
    throw std::runtime_error("无法把文件 \"" + file.string() + "\" 改名：\"" + wanted.string() +
                             "\" 及其编号的名字都已被占用");
}

} // namespace vellicor
