/*
 * Both use the error_code overloads, so a failed query yields false instead of throwing.
 */
#include "platform/FileKinds.h"

namespace vellicor {

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool isDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace vellicor
