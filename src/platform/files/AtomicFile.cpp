#include "platform/files/AtomicFile.h"

#include "platform/SystemErrorText.h"
#include "platform/files/TemporaryFileNames.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {

namespace {

std::runtime_error writeError(const std::filesystem::path& file, const char* step, int error) {
    return std::runtime_error("无法写入文件 \"" + file.string() + "\"（" + step + "）：" +
                              systemErrorText(error));
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

// The file the new content goes into before it replaces the target. Preferably a file without
// a name (O_TMPFILE) that gets one only when complete, so a writer killed half way leaves
// nothing behind; else a named file beside the target.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& target, bool anonymous) : target_(target) {
        // The mode 0666 lets the umask decide, as for any file the program creates.
        if (anonymous)
            fd_ = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0)
            fd_ = createNamed();
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    bool anonymous() const { return path_.empty(); }

    // Gives a file without a name its temporary name. False when that cannot be done.
    bool link() {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto name = temporaryFileName(target_, ::getpid(), counter_++);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                (errno == ENOENT &&
                 ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
                path_ = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

    // Renames the file over the target; afterwards there is nothing left to remove.
    bool replaceTarget() {
        if (::rename(path_.c_str(), target_.c_str()) != 0)
            return false;
        path_.clear();
        return true;
    }

private:
    int createNamed() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto name = temporaryFileName(target_, ::getpid(), counter_++);
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0)
                path_ = name;
            if (fd >= 0 || errno != EEXIST)
                return fd;
        }
        errno = EEXIST;
        return -1;
    }

    static inline std::atomic<unsigned> counter_{0};
    std::filesystem::path target_;
    std::filesystem::path path_; // empty while the file has no name
    int fd_ = -1;
};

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

// The kernel's protected_symlinks rule, applied here because a rename over the file a link
// names does not pass through it, and one step further: a link another user planted is followed
// only when that user owns both the folder it sits in and the file it names. So a privileged
// caller never writes, through a link, a file its owner could not write.
bool mayFollow(const std::filesystem::path& link, const struct stat& linkInfo,
               const std::filesystem::path& named) {
    if (linkInfo.st_uid == ::geteuid())
        return true;
    struct stat folder {};
    struct stat file {};
    return ::stat(folderOf(link).c_str(), &folder) == 0 && folder.st_uid == linkInfo.st_uid &&
           ::stat(named.c_str(), &file) == 0 && file.st_uid == linkInfo.st_uid;
}

std::filesystem::path resolveTarget(const std::filesystem::path& file, ForeignLink foreignLink) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return file;
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec)
        return file;
    if (mayFollow(file, info, resolved))
        return resolved;
    if (foreignLink == ForeignLink::Replace)
        return file;
    throw std::runtime_error(
        "不写入文件 \"" + file.string() + "\"：它是另一个用户（uid " + std::to_string(info.st_uid) +
        "）的符号链接，该用户并不同时拥有所在的文件夹和它所指的文件 \"" + resolved.string() + "\"");
}

// The replacement belongs to whoever owned the file, as far as this process may say so: a
// file written by root stays the user's. Owner and group, else the group alone (allowed to a
// member of it), else the writer's own.
void keepOwner(int fd, const struct stat& existing) {
    if (existing.st_uid == ::geteuid() && existing.st_gid == ::getegid())
        return;
    if (::fchown(fd, existing.st_uid, existing.st_gid) == 0)
        return;
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
}

// Makes the rename itself durable. Best effort: the new content is already in place.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// One attempt; false when a file without a name could not be given one, so that the caller
// tries again with a named file.
bool writeThrough(const std::filesystem::path& file, const std::filesystem::path& target,
                  std::string_view bytes, bool anonymous) {
    TemporaryFile temp(target, anonymous);
    if (temp.fd() < 0)
        throw writeError(file, "创建临时文件", errno);
    const auto fail = [&](const char* step) { return writeError(file, step, errno); };
    struct stat existing {};
    // A link replaced, not followed, hands down nothing.
    if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        keepOwner(temp.fd(), existing);
        if (::fchmod(temp.fd(), existing.st_mode & 07777) != 0)
            throw fail("设置权限");
    }
    if (!writeAll(temp.fd(), bytes))
        throw fail("写入");
    if (::fsync(temp.fd()) != 0)
        throw fail("写入磁盘");
    if (temp.anonymous() && !temp.link())
        return false;
    if (temp.close() != 0)
        throw fail("关闭");
    if (!temp.replaceTarget())
        throw fail("替换");
    return true;
}

} // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         ForeignLink foreignLink) {
    const std::filesystem::path target = resolveTarget(file, foreignLink);
    removeStaleTemporaryFiles(target);
    if (!writeThrough(file, target, bytes, true))
        writeThrough(file, target, bytes, false);
    syncFolder(folderOf(target));
}

} // namespace vellicor
