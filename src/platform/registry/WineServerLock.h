#pragma once

#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace vellicor {

// The lock file of a Wine server that runs for the prefix now, or an empty path when none
// does. A running server keeps the registry in memory and overwrites the files when it
// saves, so nothing may write them meanwhile. The server holds an fcntl write lock on
// server-<dev>-<inode>/lock, found in /tmp/.wine-<uid>/ (upstream Wine) or, with Debian's
// Wine, in the folder under $TMPDIR or /tmp that the prefix's file "wineserver" names.
std::filesystem::path runningWineServerLock(const std::filesystem::path& prefixDir);

// The server running for the prefix: its lock file and the process holding the lock, 0 when
// that process cannot be seen from here (another PID namespace, as in a Flatpak sandbox).
struct RunningWineServer {
    std::filesystem::path lockFile;
    pid_t pid = 0;
};
std::optional<RunningWineServer> runningWineServer(const std::filesystem::path& prefixDir);

// The program file a process runs, or an empty path when it cannot be known (it ended, it is
// another user's).
std::filesystem::path processExecutable(pid_t pid);

} // namespace vellicor
