#pragma once

#include <filesystem>
#include <string_view>

namespace vellicor {

// What becomes of a symbolic link the writer may not follow: one that neither the caller owns
// nor the owner of the folder it sits in and of the file it names.
enum class ForeignLink {
    Refuse, // the file is another's (a prefix's registry, the program's own files)
    Replace // the file is a new one the user named (an export): the link itself is replaced
};

// Replaces the file with bytes so that readers see either the old or the new content, never a
// mix: a temporary file in the same folder is written, flushed to disk and renamed over the
// target. The target keeps its permissions; a symbolic link is followed to the file it names
// when it may be (see ForeignLink). Throws std::runtime_error naming the file and the system's
// error; the target is then untouched and no temporary file is left behind.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         ForeignLink foreignLink = ForeignLink::Refuse);

} // namespace vellicor
