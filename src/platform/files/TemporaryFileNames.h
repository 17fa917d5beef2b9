#pragma once

#include <filesystem>
#include <sys/types.h>

namespace vellicor {

// The names of the temporary files a replacement of a file goes through:
// ".<name>.tmp-<pid>-<n>" beside the file, so that the writer is known.
std::filesystem::path temporaryFileName(const std::filesystem::path& target, pid_t writer,
                                        unsigned number);

// Removes the temporary files of target that processes left which no longer run (a writer
// killed half way). Files of running processes, and anything else, stay.
void removeStaleTemporaryFiles(const std::filesystem::path& target);

} // namespace vellicor
