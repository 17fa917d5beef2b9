/*
 * Reads the start of a file into a buffer that grows only when a larger read needs it, and returns
 * a view into that buffer.
 */
#include "platform/prefixes/FileBuffer.h"

#include "platform/files/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vellicor {

std::optional<std::string_view> FileBuffer::read(const std::filesystem::path& file,
                                                 std::size_t maxBytes) {
    const ReadableFile opened(file);
    if (!opened.ok())
        return std::nullopt;
    // The size comes from the opened file's info, capped at maxBytes; bytes the file gains after
    // opening are not read.
    const std::size_t wanted = std::min(static_cast<std::size_t>(opened.info().st_size), maxBytes);
    if (wanted > capacity_) {
        // The bytes are left uninitialized, as reads overwrite them; earlier contents are dropped,
        // which the next-read validity rule allows.
        data_ = std::make_unique_for_overwrite<char[]>(wanted);
        capacity_ = wanted;
    }
    std::size_t done = 0;
    while (done < wanted) {
        const ssize_t got = ::read(opened.descriptor(), data_.get() + done, wanted - done);
        // An interrupted read is retried; other errors and end of file stop the loop.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // shorter than it was: keep what there is
        done += static_cast<std::size_t>(got);
    }
    // done is below wanted when the file shrank or a read failed.
    return std::string_view(data_.get(), done);
}

} // namespace vellicor
