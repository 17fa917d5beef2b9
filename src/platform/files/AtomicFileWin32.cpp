/*
 * Windows form of the atomic write: the bytes go into a new write-through temporary file beside
 * the target, are flushed, and the file is then swapped in by ReplaceFileW or moved over the
 * target. TemporaryFile owns the handle and the temporary name, and its destructor closes and
 * deletes whatever was not taken over, so a throw at any step leaves no temporary file. Stale
 * temporary files of the target are cleared first. No link is resolved, and the ForeignLink choice
 * plays no part.
 */
#include "platform/files/AtomicFile.h"

#include "platform/files/ProcessIds.h"
#include "platform/files/TemporaryFileNames.h"
#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace vellicor {

namespace {

std::runtime_error writeError(const std::filesystem::path& file, const char* step, DWORD error) {
    return std::runtime_error("无法写入文件 \"" + utf8FromPath(file) + "\"（" + step + "）：" +
                              win32ErrorText(error));
}

// The file the new content goes into before it replaces the target, beside it; removed unless
// it took the target's place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) {
        // Up to 100 names, each built from the process id and a counter shared by every instance;
        // only a name clash moves on to the next name, and any other failure leaves the handle
        // invalid for the caller to report.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto name = temporaryFileName(target, currentProcessId(), counter_++);
            handle_ = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE) {
                path_ = name;
                return;
            }
            if (GetLastError() != ERROR_FILE_EXISTS)
                return;
        }
    }
    ~TemporaryFile() {
        close();
        if (!path_.empty())
            DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    HANDLE handle() const { return handle_; }
    const std::filesystem::path& path() const { return path_; }

    bool close() {
        // An already closed handle counts as success, so the destructor may call close again after
        // an explicit close.
        const bool ok = handle_ == INVALID_HANDLE_VALUE || CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }
    // Called once the temporary file has become the target, so that the destructor does not delete
    // the new content.
    void taken() { path_.clear(); }

private:
    static inline std::atomic<unsigned> counter_{0};
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::filesystem::path path_;
};

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a DWORD size, so at most 1 MiB (1 << 20 bytes) goes per call; a 3 MiB
        // buffer is written in three calls.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// ReplaceFileW keeps the target's attributes and security; a target that does not exist yet
// is a plain rename. Both go to the disk before returning.
bool replaceTarget(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    // ReplaceFileW is used only for an existing target; when the target is missing, or
    // ReplaceFileW fails, MoveFileExW is tried.
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr))
        return true;
    return MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace

// The rename replaces the file named, a link included: no link is followed here.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, ForeignLink) {
    removeStaleTemporaryFiles(file);
    TemporaryFile temp(file);
    if (temp.handle() == INVALID_HANDLE_VALUE)
        throw writeError(file, "创建临时文件", GetLastError());
    if (!writeAll(temp.handle(), bytes))
        throw writeError(file, "写入", GetLastError());
    if (!FlushFileBuffers(temp.handle()))
        throw writeError(file, "写入磁盘", GetLastError());
    if (!temp.close())
        throw writeError(file, "关闭", GetLastError());
    if (!replaceTarget(temp.path(), file))
        throw writeError(file, "替换", GetLastError());
    temp.taken();
}

} // namespace vellicor
