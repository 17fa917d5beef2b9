/*
 * Replaces a file's content so that readers see either the old bytes or the new ones.
 * writeFileAtomically writes into a new temporary file beside the target and copies the target's
 * permission bits onto it. It then flushes and closes the file, renames it over the target and
 * syncs the folder. On a failure before the rename completes, the temporary file is removed and a
 * runtime_error names the file, the step and the system error.
 */
#include "platform/registry/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {

namespace {

std::runtime_error writeError(const std::filesystem::path& file, const char* step, int error) {
    return std::runtime_error("无法写入文件 \"" + file.string() + "\"（" + step + "）：" +
                              std::strerror(error));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Marks the descriptor closed even when close fails, so the destructor never closes it a
    // second time.
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Opens a new, not yet existing file next to target. The mode 0666 lets the umask decide,
// as for any file the program creates.
int createTemporaryFile(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        // For target user.reg, process 4242 and counter 0, the name is .user.reg.tmp-4242-0. The
        // file sits in the target's folder so that the final rename stays within one file system.
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        tempPath = target;
        tempPath.replace_filename(name);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes an existing name fail with EEXIST, which moves on to the next counter
        // value; any other error returns at once with errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path resolveTarget(const std::filesystem::path& file) {
    std::error_code ec;
    // Writing through a symbolic link replaces the file it points to and keeps the link; if
    // resolving fails, the link itself is replaced.
    if (std::filesystem::is_symlink(file, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(file, ec);
        if (!ec)
            return resolved;
    }
    return file;
}

// Makes the rename itself durable. Best effort: the new content is already in place.
void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path target = resolveTarget(file);
    std::filesystem::path tempPath;
    FileDescriptor fd(createTemporaryFile(target, tempPath));
    if (fd.get() < 0)
        throw writeError(file, "创建临时文件", errno);

    const auto fail = [&](const char* step) {
        // errno is saved first because close and unlink may change it; after the successful close
        // before the rename, fd.get() is -1, so the descriptor is not closed again.
        const int error = errno;
        if (fd.get() >= 0)
            fd.close();
        ::unlink(tempPath.c_str());
        return writeError(file, step, error);
    };
    struct stat existing {};
    // Only the permission bits are copied; when the target does not exist yet, the temporary file
    // keeps the mode the umask left.
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(fd.get(), existing.st_mode & 07777) != 0)
        throw fail("设置权限");
    if (!writeAll(fd.get(), bytes))
        throw fail("写入");
    if (::fsync(fd.get()) != 0)
        throw fail("写入磁盘");
    // close can still report an error from writing, so its result is checked before the rename.
    if (fd.close() != 0)
        throw fail("关闭");
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        throw fail("替换");
    syncFolder(target.parent_path());
}

} // namespace vellicor
