#include "platform/files/SafeRenameNative.h"

#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace vellicor::safe_rename_native {

namespace {

// Where the file system cannot refuse by itself, the test for the target comes first, leaving
// only a tiny window.
bool renameIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

RenameResult renameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::string& failure) {
    bool renamed = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
    if (!renamed && (errno == EINVAL || errno == ENOSYS))
        renamed = renameIfAbsent(from, to);
    if (renamed)
        return RenameResult::Renamed;
    if (errno == EEXIST)
        return RenameResult::NameTaken;
    failure = systemErrorText(errno);
    return RenameResult::Failed;
}

} // namespace vellicor::safe_rename_native
