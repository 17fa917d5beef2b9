#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor::test {

// Registry files as Wine writes them: the header, then the given key blocks.
std::string userRegText(std::string_view arch, std::string_view blocks);
std::string systemRegText(std::string_view arch, std::string_view blocks);

// Writes a file, making its folders first.
void putFile(const std::filesystem::path& file, std::string_view text);

// A prefix folder: drive_c and the registry files that are given.
void makePrefix(const std::filesystem::path& dir, std::optional<std::string_view> userReg,
                std::optional<std::string_view> systemReg);

} // namespace vellicor::test
