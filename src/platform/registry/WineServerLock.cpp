/*
 * Detects a Wine server running for a prefix by probing the lock files that such a server
 * write-locks. The lock file's folder name comes from the prefix folder's device and inode
 * numbers. candidateLockFiles lists the per-user folder under /tmp first; then, when the prefix's
 * wineserver file names a folder, it adds that folder under $TMPDIR and under /tmp.
 * runningWineServer returns the first candidate on which a write lock is held, together with the
 * holder's id, and processExecutable reads from /proc which program that process runs.
 */
#include "platform/registry/WineServerLock.h"

#include "platform/files/ReadableFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellicor {

namespace {

std::string serverFolderName(const struct stat& prefix) {
    char name[64];
    // The device and inode are written in hex: for example, st_dev 0x803 and st_ino 0x1a2b give
    // server-803-1a2b.
    std::snprintf(name, sizeof name, "server-%llx-%llx",
                  static_cast<unsigned long long>(prefix.st_dev),
                  static_cast<unsigned long long>(prefix.st_ino));
    return name;
}

// The name Debian's Wine records in the prefix: one plain folder name, nothing else.
std::string recordedTempFolder(const std::filesystem::path& prefixDir) {
    ReadableFile file(prefixDir / "wineserver");
    // At most 4096 bytes are read, and only the first whitespace-separated word counts.
    const std::optional<std::string> text = file.readAtMost(4096);
    if (!text)
        return {};
    std::istringstream in(*text);
    std::string name;
    // A name that is ".", ".." or contains a slash is rejected, so each candidate stays one folder
    // directly under a temp folder.
    if (!(in >> name) || name == "." || name == ".." || name.find('/') != std::string::npos)
        return {};
    return name;
}

std::vector<std::filesystem::path> candidateLockFiles(const std::filesystem::path& prefixDir,
                                                      const struct stat& prefix) {
    const std::string server = serverFolderName(prefix);
    std::vector<std::filesystem::path> candidates{
        std::filesystem::path("/tmp") / (".wine-" + std::to_string(::getuid())) / server / "lock"};
    if (const std::string recorded = recordedTempFolder(prefixDir); !recorded.empty()) {
        const char* tmpdir = std::getenv("TMPDIR");
        // A relative TMPDIR is ignored, since it would be resolved against the current working
        // directory.
        if (tmpdir != nullptr && tmpdir[0] == '/')
            candidates.push_back(std::filesystem::path(tmpdir) / recorded / server / "lock");
        candidates.push_back(std::filesystem::path("/tmp") / recorded / server / "lock");
    }
    return candidates;
}

// The holder of a write lock on the file: its process id, 0 when not known; nullopt when none
// holds it.
std::optional<pid_t> writeLockHolder(const std::filesystem::path& lockFile) {
    // Without waiting: anyone may put a FIFO there.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // F_GETLK asks whether a write lock over the whole file (l_start and l_len are zero) could be
    // placed. On return, l_type is F_UNLCK when nothing conflicts. Locks held by this process
    // itself are not reported.
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    if (!locked)
        return std::nullopt;
    // An l_pid of zero or less becomes 0, which means a holder exists but its id is not known.
    return query.l_pid > 0 ? query.l_pid : 0;
}

} // namespace

std::optional<RunningWineServer> runningWineServer(const std::filesystem::path& prefixDir) {
    struct stat prefix {};
    // A prefix that cannot be stat-ed has no device and inode to name the server folder, so no
    // server is reported.
    if (::stat(prefixDir.c_str(), &prefix) != 0)
        return std::nullopt;
    for (const auto& lockFile : candidateLockFiles(prefixDir, prefix))
        if (const auto holder = writeLockHolder(lockFile))
            return RunningWineServer{lockFile, *holder};
    return std::nullopt;
}

std::filesystem::path runningWineServerLock(const std::filesystem::path& prefixDir) {
    const auto server = runningWineServer(prefixDir);
    return server ? server->lockFile : std::filesystem::path();
}

std::filesystem::path processExecutable(pid_t pid) {
    // Pid 0 means the holder is unknown, and negative numbers are not process ids, so both give an
    // empty path.
    if (pid <= 0)
        return {};
    std::error_code ec;
    // Any error reading the /proc link, such as a process that has ended or a denied permission,
    // gives an empty path.
    auto program = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    return ec ? std::filesystem::path() : program;
}

} // namespace vellicor
