/*
 * Windows versions of the native file calls: status through the wide-character stat, giving 0 or
 * errno, and binary descriptors that child processes do not inherit, read with _read.
 */
#include "platform/files/ReadableFileNative.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace vellicor::readable_file_native {

// Windows keeps no FIFOs or devices among files.
FileKind specialFileKind(mode_t) {
    return FileKind::Other;
}

int lookAt(const std::filesystem::path& file, struct stat& info) {
    return ::wstat(file.c_str(), &info) == 0 ? 0 : errno;
}

int openForReading(const std::filesystem::path& file) {
    return _wopen(file.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void closeFile(int fd) {
    _close(fd);
}

long long readSome(int fd, char* buffer, std::size_t size) {
    // _read takes an unsigned count and returns -1 on failure.
    return _read(fd, buffer, static_cast<unsigned>(size));
}

} // namespace vellicor::readable_file_native
