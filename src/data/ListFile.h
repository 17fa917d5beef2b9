#pragma once

#include "data/Favourites.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vellicor {

// A favourites or list file that could not be read or written. what() names the file and
// the cause, in UTF-8. The window answers a failed write with "写列表文件出错!".
class ListFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ListFileRead {
    Favourites favourites; // the whole records the file holds, at most 50 a category
    std::string problem;   // names the file and what is wrong with it; empty when nothing is
};

// Reads a favourites or list file. A file that is not exactly such a file still gives its
// whole records, with a problem. Throws ListFileError when there is no file to read or it
// cannot be read.
ListFileRead readListFile(const std::filesystem::path& file);

// Replaces the file whole or not at all. Throws ListFileError; the earlier file is intact.
void writeListFile(const std::filesystem::path& file, const Favourites& favourites);

} // namespace vellicor
