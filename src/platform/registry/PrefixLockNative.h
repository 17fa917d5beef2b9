#pragma once

#include <filesystem>
#include <string>

// The system calls a PrefixLock makes: PrefixLockPosix.cpp (flock), PrefixLockWin32.cpp
// (LockFileEx).
namespace vellicor::prefix_lock_native {

// Why the lock file could not be opened: the path names something else than a file, the user
// may not write the prefix, or the system's reason.
enum class OpenFailure { NotAFile, PrefixNotWritable, Other };

// The lock file opened, made when missing, never through a link: its descriptor; or -1 with
// what failed and its reason (empty when the system gives none).
int openLockFile(const std::filesystem::path& file, OpenFailure& failure, std::string& reason);

enum class LockAttempt { Locked, Busy, Failed };

// An exclusive lock on the whole file, without waiting; on Failed, reason says why.
LockAttempt tryLock(int fd, std::string& reason);

// Releases the lock with the file.
void closeLockFile(int fd);

// What the lock guards, as the message of a lock held too long names it.
std::string guardedRegistryText();

} // namespace vellicor::prefix_lock_native
