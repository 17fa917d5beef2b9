#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace vellicor {

// Reads files into memory it keeps for the next one, so reading many large files neither
// allocates nor clears memory each time.
class FileBuffer {
public:
    // At most maxBytes from the start of a regular file; nothing when it cannot be read or is no
    // regular file (a FIFO there is passed over, never waited on). The
    // text stays valid until the next read.
    std::optional<std::string_view> read(const std::filesystem::path& file, std::size_t maxBytes);

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

} // namespace vellicor
