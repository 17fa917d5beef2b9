#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// Reads at most maxBytes from the start of a regular file into `into`; false when it cannot.
bool readFileHead(const std::filesystem::path& file, std::size_t maxBytes, std::string& into);

// A path as other programs write it in their files: a leading "~", "$HOME" or "${HOME}" stands
// for the home folder. Empty unless the result is absolute.
std::filesystem::path expandHomePath(std::string_view text, const std::filesystem::path& home);

// The folders directly inside dir, links followed, sorted by path; none when dir cannot be read.
std::vector<std::filesystem::path> subfolders(const std::filesystem::path& dir);

// The regular files directly inside dir whose names end with suffix, sorted by path.
std::vector<std::filesystem::path> filesEndingWith(const std::filesystem::path& dir,
                                                   std::string_view suffix);

// The same text for every way of naming one folder (links, "..", a trailing "/"), for telling
// whether two paths lead to the same folder; a part that does not exist is taken as written.
std::filesystem::path sameFolderKey(const std::filesystem::path& dir);

// Whether dir holds user.reg or system.reg (the program's own folder has no drive_c).
bool hasRegistryFiles(const std::filesystem::path& dir);

// A prefix is a folder with drive_c and at least one of user.reg and system.reg.
bool isWinePrefix(const std::filesystem::path& dir);

} // namespace vellicor
