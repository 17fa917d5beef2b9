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
    std::snprintf(name, sizeof name, "server-%llx-%llx",
                  static_cast<unsigned long long>(prefix.st_dev),
                  static_cast<unsigned long long>(prefix.st_ino));
    return name;
}

// The name Debian's Wine records in the prefix: one plain folder name, nothing else.
std::string recordedTempFolder(const std::filesystem::path& prefixDir) {
    ReadableFile file(prefixDir / "wineserver");
    const std::optional<std::string> text = file.readAtMost(4096);
    if (!text)
        return {};
    std::istringstream in(*text);
    std::string name;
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
        if (tmpdir != nullptr && tmpdir[0] == '/')
            candidates.push_back(std::filesystem::path(tmpdir) / recorded / server / "lock");
        candidates.push_back(std::filesystem::path("/tmp") / recorded / server / "lock");
    }
    return candidates;
}

bool isWriteLocked(const std::filesystem::path& lockFile) {
    // Without waiting: anyone may put a FIFO there.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

std::filesystem::path runningWineServerLock(const std::filesystem::path& prefixDir) {
    struct stat prefix {};
    if (::stat(prefixDir.c_str(), &prefix) != 0)
        return {};
    for (const auto& lockFile : candidateLockFiles(prefixDir, prefix))
        if (isWriteLocked(lockFile))
            return lockFile;
    return {};
}

} // namespace vellicor
