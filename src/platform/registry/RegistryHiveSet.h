#pragma once

#include "platform/registry/HiveFile.h"
#include "platform/registry/PrefixLock.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vellicor {

// The registry of one Wine prefix: HKEY_CURRENT_USER in user.reg, HKEY_LOCAL_MACHINE in
// system.reg, seen as a 32-bit program sees them. Paths and names here are Unicode.
class RegistryHiveSet {
public:
    explicit RegistryHiveSet(std::filesystem::path prefixDir);

    const std::filesystem::path& prefixDir() const { return prefixDir_; }

    // In a 64-bit prefix a 32-bit program finds HKLM\Software\X at
    // HKLM\Software\Wow6432Node\X. HKCU\Software is shared.
    std::u16string viewPath(RootKey root, const std::u16string& path);

    // Why the root's file cannot be read at all, or empty.
    std::string readError(RootKey root);
    bool keyExists(RootKey root, std::u16string_view path);
    std::optional<RegistryValue> findValue(RootKey root, std::u16string_view path,
                                           std::u16string_view name);

    // What keeps the root's file from being written, or empty.
    std::string damage(RootKey root);

    // Both write the file at once, or at the end of a transaction;
    // RegistryError (SetDataFailed) when refused.
    void createKey(RootKey root, std::u16string_view path);
    void setValue(RootKey root, std::u16string_view path, RegistryValue value);

    // A transaction holds the prefix's lock from its start to its end. Its changes are seen at
    // once and written at commit, each changed file replaced once; nothing of a refused
    // transaction is written. Begin throws RegistryError (SetDataFailed) when the lock
    // cannot be had.
    void beginTransaction();
    void commitTransaction();
    void abortTransaction();
    bool inTransaction() const { return inTransaction_; }

    PrefixLock& lock() { return lock_; }

private:
    HiveFile& file(RootKey root);
    // "win32" or "win64"; new files are written with it, since Wine takes a system.reg
    // without it for an old 32-bit prefix, which a 64-bit Wine then refuses to run.
    std::string prefixArch();

    std::filesystem::path prefixDir_;
    HiveFile user_;
    HiveFile machine_;
    PrefixLock lock_;
    bool inTransaction_ = false;
};

} // namespace vellicor
