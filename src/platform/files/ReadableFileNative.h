#pragma once

#include <cstddef>
#include <filesystem>
#include <sys/stat.h>

// The system calls a ReadableFile makes: ReadableFilePosix.cpp, ReadableFileWin32.cpp.
namespace vellicor::readable_file_native {

enum class FileKind {
    Regular,
    Folder,
    Fifo,
    CharacterDevice,
    BlockDevice,
    SymbolicLink,
    Socket,
    Other
};

// What a path that is neither a file nor a folder names.
FileKind specialFileKind(mode_t mode);

// What the path names, found without opening it: 0, or the error number.
int lookAt(const std::filesystem::path& file, struct stat& info);

// Opened for reading, never waiting and never inherited by a started program: the descriptor,
// or -1 with errno set.
int openForReading(const std::filesystem::path& file);

void closeFile(int fd);

// At most size bytes: how many were read, 0 at the end, -1 with errno set.
long long readSome(int fd, char* buffer, std::size_t size);

} // namespace vellicor::readable_file_native
