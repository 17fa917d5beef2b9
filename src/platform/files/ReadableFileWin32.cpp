#include "platform/files/ReadableFile.h"

#include "platform/SystemErrorText.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>

namespace vellicor {

// Windows keeps no FIFOs or devices among files; a folder is what a path names instead.
std::string notRegularFileText(mode_t mode) {
    if (S_ISDIR(mode))
        return "这是一个文件夹";
    return "这不是普通文件";
}

ReadableFile::ReadableFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        problem_ = notRegularFileText(S_IFDIR);
        return;
    }
    fd_ = _wopen(file.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    if (::fstat(fd_, &info_) != 0) {
        fail(errno);
    } else if (!S_ISREG(info_.st_mode)) {
        problem_ = notRegularFileText(info_.st_mode);
        _close(fd_);
        fd_ = -1;
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0)
        _close(fd_);
}

void ReadableFile::fail(int error) {
    if (fd_ >= 0)
        _close(fd_);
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
        const int got = _read(fd_, full ? more : bytes.data() + done, static_cast<unsigned>(room));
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
