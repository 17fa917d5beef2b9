#pragma once

#include "platform/files/ReadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vellicor::test {

// What the path names is refused, by what it is, and nothing is read from it.
inline void expectRefused(const std::filesystem::path& path, const char* problem) {
    ReadableFile file(path);
    EXPECT_FALSE(file.ok()) << path;
    EXPECT_EQ(file.problem(), problem) << path;
    EXPECT_EQ(file.readAtMost(10), std::nullopt) << path;
}

} // namespace vellicor::test
