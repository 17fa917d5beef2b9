/*
 * Renames through MoveFileExW and tells a taken target apart from other failures by its error
 * code.
 */
#include "platform/files/SafeRenameNative.h"

#include "platform/win32/Win32Error.h"

#include <windows.h>

namespace vellicor::safe_rename_native {

// MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses a name that is taken, by itself.
RenameResult renameUnlessTaken(const std::filesystem::path& from, const std::filesystem::path& to,
                               std::string& failure) {
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return RenameResult::Renamed;
    const DWORD error = GetLastError();
    // Both codes count as a taken name, so the caller goes on to the next number.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return RenameResult::NameTaken;
    failure = win32ErrorText(error);
    return RenameResult::Failed;
}

} // namespace vellicor::safe_rename_native
