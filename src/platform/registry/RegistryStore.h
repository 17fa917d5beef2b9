#pragma once

#include "platform/registry/RegistryValue.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

enum class RootKey { CurrentUser, LocalMachine };

// Where the registry access object finds keys and values: the files of a Wine prefix
// (RegistryHiveSet), the Wine server running for a prefix (WineServerStore), chosen per
// operation by WinePrefixStore, or the registry of Windows itself (Win32RegistryStore). Paths and
// names are Unicode, values as Windows keeps them; the GBK side is the access object's.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // The Wine prefix whose files these are; empty for the registry of Windows.
    virtual const std::filesystem::path& prefixDir() const = 0;

    // The path a 32-bit program reaches for path: in a 64-bit registry, HKLM\Software\X is
    // HKLM\Software\Wow6432Node\X. HKCU\Software is shared.
    virtual std::u16string viewPath(RootKey root, const std::u16string& path) = 0;

    // Why the root cannot be read at all, or empty.
    virtual std::string readError(RootKey root) = 0;
    virtual bool keyExists(RootKey root, std::u16string_view path) = 0;
    virtual std::optional<RegistryValue> findValue(RootKey root, std::u16string_view path,
                                                   std::u16string_view name) = 0;

    // What keeps the root from being written, or empty.
    virtual std::string damage(RootKey root) = 0;

    // Both are stored at once, or at the end of a transaction;
    // RegistryError (SetDataFailed) when refused.
    virtual void createKey(RootKey root, std::u16string_view path) = 0;
    virtual void setValue(RootKey root, std::u16string_view path, RegistryValue value) = 0;

    // A transaction holds the store's lock against our other programs from its start to its
    // end. Its changes are seen at once and stored at commit; nothing of a refused transaction
    // is stored, except what a store that writes value by value could not put back (then named
    // by RegistryError::leftWritten). Begin throws RegistryError (SetDataFailed) when the lock
    // cannot be had.
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void abortTransaction() = 0;
    virtual bool inTransaction() const = 0;

    // How long a write waits for another of our programs' writes to end before it is refused.
    virtual std::chrono::milliseconds lockWait() const = 0;
    virtual void setLockWait(std::chrono::milliseconds wait) = 0;

    // Whether a Wine server runs for the prefix now: it holds the registry in memory, and what
    // changes there reaches the files only when it saves them. Only a prefix's store says so.
    virtual bool heldByWineServer() { return false; }
    // How many writes this store made through a running Wine server.
    virtual std::uint64_t wineServerWrites() const { return 0; }
};

} // namespace vellicor
