/*
 * Helpers for the atomic file tests. entriesIn counts a folder's entries, so a test can see that
 * no temporary file was left. messageOf runs writeFileAtomically and returns the text of the
 * runtime_error it throws, or an empty string when it succeeds.
 */
#pragma once

#include "platform/files/AtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vellicor::test {

inline std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

inline std::string messageOf(const std::filesystem::path& file, std::string_view bytes) {
    try {
        writeFileAtomically(file, bytes);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

} // namespace vellicor::test
