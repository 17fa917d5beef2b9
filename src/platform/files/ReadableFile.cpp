#include "platform/files/ReadableFile.h"

#include "platform/SystemErrorText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vellicor {

std::string notRegularFileText(mode_t mode) {
    if (S_ISDIR(mode))
        return "这是一个文件夹";
    if (S_ISFIFO(mode))
        return "这是一个命名管道（FIFO），不是普通文件";
    if (S_ISCHR(mode))
        return "这是一个字符设备，不是普通文件";
    if (S_ISBLK(mode))
        return "这是一个块设备，不是普通文件";
    if (S_ISLNK(mode))
        return "这是一个符号链接，不是普通文件";
    if (S_ISSOCK(mode))
        return "这是一个套接字，不是普通文件";
    return "这不是普通文件";
}

ReadableFile::ReadableFile(const std::filesystem::path& file) {
    // Looked at first, so that no device is opened: opening some has effects of its own.
    if (::stat(file.c_str(), &info_) != 0) {
        fail(errno);
        return;
    }
    if (!S_ISREG(info_.st_mode)) {
        problem_ = notRegularFileText(info_.st_mode);
        return;
    }
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    if (::fstat(fd_, &info_) != 0) {
        fail(errno);
    } else if (!S_ISREG(info_.st_mode)) {
        problem_ = notRegularFileText(info_.st_mode);
        ::close(fd_);
        fd_ = -1;
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void ReadableFile::fail(int error) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    error_ = error;
    problem_ = systemErrorText(error);
}

std::optional<std::string> ReadableFile::readAtMost(std::size_t maxBytes) {
    if (fd_ < 0)
        return std::nullopt;
    std::string bytes;
    bytes.resize(std::min(maxBytes, static_cast<std::size_t>(info_.st_size)));
    std::size_t done = 0;
    char more[4096]; // what the file grew by since it was opened
    while (done < maxBytes) {
        const bool full = done == bytes.size();
        const std::size_t room =
            full ? std::min(sizeof more, maxBytes - done) : bytes.size() - done;
        const ssize_t got = ::read(fd_, full ? more : bytes.data() + done, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error_ = errno;
            problem_ = systemErrorText(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        if (full)
            bytes.append(more, static_cast<std::size_t>(got));
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace vellicor
