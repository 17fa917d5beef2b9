#pragma once

#include "platform/registry/PrefixLock.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/StoredValuesUndo.h"

#include <vector>

namespace vellicor {

// The registry of Windows, through its wide-character API. HKEY_LOCAL_MACHINE is seen as a
// 32-bit program sees it (KEY_WOW64_32KEY); HKEY_CURRENT_USER\Software is shared anyway. The
// API serialises writes itself; a transaction also holds our own lock, so that a list read,
// changed and written back by one of our programs never crosses another's.
class Win32RegistryStore final : public RegistryStore {
public:
    // lockFolder holds the lock file of the transactions.
    explicit Win32RegistryStore(const std::filesystem::path& lockFolder);

    const std::filesystem::path& prefixDir() const override { return noPrefix_; }
    std::u16string viewPath(RootKey root, const std::u16string& path) override;

    std::string readError(RootKey root) override;
    bool keyExists(RootKey root, std::u16string_view path) override;
    std::optional<RegistryValue> findValue(RootKey root, std::u16string_view path,
                                           std::u16string_view name) override;

    std::string damage(RootKey root) override;

    void createKey(RootKey root, std::u16string_view path) override;
    void setValue(RootKey root, std::u16string_view path, RegistryValue value) override;

    // Inside a transaction the changes wait in memory, seen by reads, until commit, which
    // stores them one by one; a refusal there puts back the values stored before it (see
    // RegistryError::partlyWritten for those that cannot be).
    void beginTransaction() override;
    void commitTransaction() override;
    void abortTransaction() override;
    bool inTransaction() const override { return inTransaction_; }

    std::chrono::milliseconds lockWait() const override { return lock_.wait(); }
    void setLockWait(std::chrono::milliseconds wait) override { lock_.setWait(wait); }

private:
    struct Change {
        RootKey root;
        std::u16string path;
        std::optional<RegistryValue> value; // none: the key alone
    };

    void store(const Change& change);
    // What the value holds in the registry now; RegistryError (SetDataFailed) when that cannot
    // be read.
    StoredValuesUndo::Before heldValue(const RegistryValuePath& value);
    void putBack(const RegistryValuePath& value, const StoredValuesUndo::Before& before);

    std::filesystem::path noPrefix_;
    PrefixLock lock_;
    bool inTransaction_ = false;
    std::vector<Change> pending_;
};

} // namespace vellicor
