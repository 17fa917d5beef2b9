#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace vellicor {

// A file opened for reading only when it is a regular file. Opening never waits: a FIFO or a
// device where a file should be is refused, by what it is, before it is opened, and one put
// there meanwhile opens at once (without blocking) and is refused after.
class ReadableFile {
public:
    explicit ReadableFile(const std::filesystem::path& file);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Nothing at that path (a missing file is often no fault).
    bool missing() const { return error_ == ENOENT; }
    // Why it is not open, or why the last read failed: the system's reason, or what the path
    // names instead of a file. Empty while all is well.
    const std::string& problem() const { return problem_; }
    int descriptor() const { return fd_; }
    const struct stat& info() const { return info_; }

    // From the current position to the end, at most maxBytes; nothing when reading fails.
    std::optional<std::string> readAtMost(std::size_t maxBytes);

private:
    void fail(int error);

    int fd_ = -1;
    int error_ = 0;
    struct stat info_ {};
    std::string problem_;
};

// What a path names when it is not a regular file, as the messages say it ("这是一个文件夹").
std::string notRegularFileText(mode_t mode);

} // namespace vellicor
