/*
 * POSIX system calls behind ReadableFile. stat follows links, so a link to a regular file counts
 * as one. open never blocks, never makes the file a controlling terminal and does not survive
 * exec. read is retried when a signal interrupts it.
 */
#include "platform/files/ReadableFileNative.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vellicor::readable_file_native {

FileKind specialFileKind(mode_t mode) {
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISLNK(mode))
        return FileKind::SymbolicLink;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

int lookAt(const std::filesystem::path& file, struct stat& info) {
    return ::stat(file.c_str(), &info) == 0 ? 0 : errno;
}

// A FIFO put there since it was looked at opens at once, and is refused after.
int openForReading(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void closeFile(int fd) {
    ::close(fd);
}

long long readSome(int fd, char* buffer, std::size_t size) {
    ssize_t got = 0;
    // EINTR means no data was read, so the call is simply repeated.
    do
        got = ::read(fd, buffer, size);
    while (got < 0 && errno == EINTR);
    return got;
}

} // namespace vellicor::readable_file_native
