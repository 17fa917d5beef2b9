#pragma once

#include <filesystem>
#include <string>

// The system calls a PrefixLock makes: PrefixLockPosix.cpp (flock), PrefixLockWin32.cpp
// (LockFileEx).
namespace vellicor::prefix_lock_native {

// The lock file opened, made when missing, never through a link: its descriptor; or -1 with the
// reason (empty when the system gives none), and notAFile when the path names something else.
int openLockFile(const std::filesystem::path& file, std::string& reason, bool& notAFile);

enum class LockAttempt { Locked, Busy, Failed };

// An exclusive lock on the whole file, without waiting; on Failed, reason says why.
LockAttempt tryLock(int fd, std::string& reason);

// Releases the lock with the file.
void closeLockFile(int fd);

// What the lock guards, as the message of a lock held too long names it.
std::string guardedRegistryText();

} // namespace vellicor::prefix_lock_native
