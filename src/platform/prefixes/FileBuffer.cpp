#include "platform/prefixes/FileBuffer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellicor {

namespace {

class Descriptor {
public:
    explicit Descriptor(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<std::string_view> FileBuffer::read(const std::filesystem::path& file,
                                                 std::size_t maxBytes) {
    const Descriptor fd(file);
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const std::size_t wanted = std::min(static_cast<std::size_t>(info.st_size), maxBytes);
    if (wanted > capacity_) {
        data_ = std::make_unique_for_overwrite<char[]>(wanted);
        capacity_ = wanted;
    }
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t got = ::read(fd.get(), data_.get() + done, wanted - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // shorter than it was: keep what there is
        done += static_cast<std::size_t>(got);
    }
    return std::string_view(data_.get(), done);
}

} // namespace vellicor
