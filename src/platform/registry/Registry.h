#pragma once

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vellicor {

// Whether opening a key creates it when missing (a write to the file), as the program opens
// every key it reads or writes, or only opens one that exists, for a reader that must not
// write.
enum class KeyOpening { Create, ExistingOnly };

// The program's route to the registry. On Linux the registry is the pair of
// Wine prefix files user.reg (HKCU) and system.reg (HKLM); on Windows it is the system's.
// Names and texts are GBK bytes, as a code page 936 program hands them to the registry, and
// converted by this object, so that any Windows reads the same bytes as a Chinese one.
// Holds at most one open key.
class Registry {
public:
    // prefixDir holds user.reg and system.reg (created when missing).
    explicit Registry(std::filesystem::path prefixDir);
    // The keys and values of store.
    explicit Registry(std::unique_ptr<RegistryStore> store);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void setRootKey(RootKey root); // another root closes the open key
    RootKey rootKey() const;

    // Closes the open key, then opens path (backslash separated) under the root; with Create a
    // missing key is created (and the file written then). False when it cannot be opened;
    // lastError() then says why, and lastRefusal() is SetDataFailed when creating the key was
    // refused, since that is a write, else GetDataFailed.
    bool openKey(const std::string& path, KeyOpening opening);
    void closeKey();
    bool hasOpenKey() const;
    const std::string& lastError() const;
    RegistryRefusal lastRefusal() const;
    // Why the root's file cannot be read whole (it is broken, foreign or unreadable), or
    // empty. A value missing from such a file may be in the part that was not read.
    std::string fileDamage();

    bool valueExists(const std::string& name);
    // Bytes the value's data takes as an ANSI program receives it; -1 when it does not
    // exist. A text counts in GBK bytes with its NUL (what the A functions of the registry
    // API return and readString and readBinaryData give), not in the UTF-16 bytes stored.
    int dataSize(const std::string& name);

    std::int32_t readInteger(const std::string& name); // REG_DWORD only
    bool readBool(const std::string& name);
    std::string readString(const std::string& name);     // REG_SZ / REG_EXPAND_SZ, GBK
    std::string readBinaryData(const std::string& name); // whole data, any type

    // Each write goes to the file at once, or at the end of a RegistryTransaction. A refused
    // write throws
    // RegistryError (SetDataFailed) whose reason() says why; failed reads throw GetDataFailed or
    // InvalidType.
    void writeInteger(const std::string& name, std::int32_t value); // REG_DWORD
    void writeBool(const std::string& name, bool value);
    void writeString(const std::string& name, const std::string& gbkText);   // REG_SZ
    void writeBinaryData(const std::string& name, const std::string& bytes); // REG_BINARY

    // Empty for the registry of Windows.
    const std::filesystem::path& prefixDir() const;
    // True between the start and the end of a RegistryTransaction on this object.
    bool inTransaction() const;

    // Goes on with another prefix's files: closes the open key and keeps the root and the lock
    // wait, so whoever holds this object edits the new prefix from now on. Throws
    // std::logic_error inside a transaction, whose files are the old prefix's.
    void switchPrefix(std::filesystem::path prefixDir);

    // How long a write waits for another program's write to the prefix to end before it is
    // refused.
    void setLockWait(std::chrono::milliseconds wait);

    // True while a Wine server runs for the prefix (a program, a game, runs in it): reads and
    // writes go through the server, and its changes reach the files only when it saves them.
    // Always false for the registry of Windows.
    bool heldByWineServer();
    // How many writes this object made through a running Wine server, all prefixes together:
    // a program running in the prefix may hold its own copy of what was written.
    std::uint64_t writesThroughWineServer() const;

private:
    friend class RegistryTransaction;

    std::optional<RegistryValue> queryValue(const std::string& name);
    RegistryValue requireValue(const std::string& name);
    void writeValue(const std::string& name, std::uint32_t type, std::string data);

    std::unique_ptr<RegistryStore> store_;
    std::uint64_t earlierServerWrites_ = 0; // through the stores of prefixes left
    RootKey root_ = RootKey::CurrentUser;
    std::u16string openPath_; // as found in the file, after the 32-bit view
    bool open_ = false;
    std::string lastError_;
    RegistryRefusal lastRefusal_ = RegistryRefusal::GetDataFailed;
};

} // namespace vellicor
