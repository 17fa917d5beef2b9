#pragma once

#include <filesystem>

namespace vellicor {

// The lock file of a Wine server that runs for the prefix now, or an empty path when none
// does. A running server keeps the registry in memory and overwrites the files when it
// saves, so nothing may write them meanwhile. The server holds an fcntl write lock on
// server-<dev>-<inode>/lock, found in /tmp/.wine-<uid>/ (upstream Wine) or, with Debian's
// Wine, in the folder under $TMPDIR or /tmp that the prefix's file "wineserver" names.
std::filesystem::path runningWineServerLock(const std::filesystem::path& prefixDir);

} // namespace vellicor
