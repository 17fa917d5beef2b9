/*
 * Opens a path for reading only after stat shows a regular file, then checks again with fstat on
 * the opened descriptor. Any failure leaves the object closed, with an error number and a message
 * in problem_. readAtMost reads up to a limit into a buffer sized from the recorded file size, and
 * takes in any growth through a small side buffer.
 */
#include "platform/files/ReadableFile.h"

#include "platform/SystemErrorText.h"
#include "platform/files/ReadableFileNative.h"

#include <algorithm>
#include <cerrno>

namespace vellicor {

using namespace readable_file_native;

namespace {

// Regular files and folders are told apart here; every other kind is sorted by the platform's
// specialFileKind.
FileKind fileKindOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    return specialFileKind(mode);
}

} // namespace

std::string notRegularFileText(mode_t mode) {
    switch (fileKindOf(mode)) {
    case FileKind::Folder:
        return "这是一个文件夹";
    case FileKind::Fifo:
        return "这是一个命名管道（FIFO），不是普通文件";
    case FileKind::CharacterDevice:
        return "这是一个字符设备，不是普通文件";
    case FileKind::BlockDevice:
        return "这是一个块设备，不是普通文件";
    case FileKind::SymbolicLink:
        return "这是一个符号链接，不是普通文件";
    case FileKind::Socket:
        return "这是一个套接字，不是普通文件";
    case FileKind::Regular:
    case FileKind::Other:
        break;
    }
    return "这不是普通文件";
}

ReadableFile::ReadableFile(const std::filesystem::path& file) {
    // Looked at first, so that no device is opened: opening some has effects of its own.
    if (const int error = lookAt(file, info_); error != 0) {
        fail(error);
        return;
    }
    if (fileKindOf(info_.st_mode) != FileKind::Regular) {
        problem_ = notRegularFileText(info_.st_mode);
        return;
    }
    fd_ = openForReading(file);
    if (fd_ < 0) {
        fail(errno);
        return;
    }
    // What was opened may have been put there since it was looked at.
    if (::fstat(fd_, &info_) != 0) {
        fail(errno);
    } else if (fileKindOf(info_.st_mode) != FileKind::Regular) {
        problem_ = notRegularFileText(info_.st_mode);
        closeFile(fd_);
        fd_ = -1;
    }
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0)
        closeFile(fd_);
}

// Records the error and its text and closes any open descriptor, so ok() turns false.
void ReadableFile::fail(int error) {
    if (fd_ >= 0)
        closeFile(fd_);
    fd_ = -1;
    error_ = error;
    problem_ = systemErrorText(error);
}

std::optional<std::string> ReadableFile::readAtMost(std::size_t maxBytes) {
    if (fd_ < 0)
        return std::nullopt;
    std::string bytes;
    // Allocates the smaller of the limit and the known size: for a 10-byte file and a 4096-byte
    // limit, 10 bytes.
    bytes.resize(std::min(maxBytes, static_cast<std::size_t>(info_.st_size)));
    std::size_t done = 0;
    char more[4096]; // what the file grew by since it was opened
    while (done < maxBytes) {
        // Once the allocated part is full, reads go into the side buffer and are appended; for the
        // 10-byte file the next read returns 0 and the loop ends.
        const bool full = done == bytes.size();
        const std::size_t room =
            full ? std::min(sizeof more, maxBytes - done) : bytes.size() - done;
        const long long got = readSome(fd_, full ? more : bytes.data() + done, room);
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
    // Trims the buffer to what was read, for a file that shrank after fstat.
    bytes.resize(done);
    return bytes;
}

} // namespace vellicor
