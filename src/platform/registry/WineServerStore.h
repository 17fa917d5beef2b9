#pragma once

#include "platform/registry/HiveKey.h"
#include "platform/registry/RegEditFile.h"
#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellicor {

class RegistryHiveSet;

// The registry of a prefix while its Wine server runs: the server keeps it in memory and
// overwrites the files when it saves, so keys are read with Wine's own `reg export` and written
// with `reg import` of a registry editor file, run by the wine that belongs to that server.
// HKLM goes through the 32-bit view (/reg:32); paths are those of the prefix's files, the view
// applied as the files apply it, so that a path means the same key through either store.
// A key is exported when it is opened and kept until the next opening, write or transaction.
class WineServerStore final : public RegistryStore {
public:
    // files gives the view and the prefix's lock, which transactions and writes hold.
    WineServerStore(RegistryHiveSet& files, std::filesystem::path wine);

    const std::filesystem::path& wine() const { return wine_; }
    // How many imports Wine accepted.
    std::uint64_t imports() const { return imports_; }

    const std::filesystem::path& prefixDir() const override;
    std::u16string viewPath(RootKey root, const std::u16string& path) override;

    // Why Wine could not export the key last read, or empty.
    std::string readError(RootKey root) override;
    bool keyExists(RootKey root, std::u16string_view path) override;
    std::optional<RegistryValue> findValue(RootKey root, std::u16string_view path,
                                           std::u16string_view name) override;
    std::string damage(RootKey root) override;

    // Imported at once, or all in one file at commit; RegistryError (SetDataFailed) with Wine's
    // own message when Wine refuses.
    void createKey(RootKey root, std::u16string_view path) override;
    void setValue(RootKey root, std::u16string_view path, RegistryValue value) override;

    void beginTransaction() override;
    void commitTransaction() override;
    void abortTransaction() override;
    bool inTransaction() const override { return inTransaction_; }

    std::chrono::milliseconds lockWait() const override;
    void setLockWait(std::chrono::milliseconds wait) override;

private:
    using KeyId = std::pair<RootKey, std::u16string>; // path folded to lower case
    struct Pending {
        RootKey root;
        std::u16string path;
        std::optional<RegistryValue> value; // none: the key alone
    };

    // The key as the server holds it now (nullopt when it does not exist); throws
    // RegistryError (GetDataFailed) when Wine fails.
    std::optional<HiveKey> exportKey(RootKey root, std::u16string_view path);
    // The key from the cache, exported when not there; nullopt when missing or unreadable.
    std::optional<HiveKey>* cachedKey(RootKey root, std::u16string_view path);
    void importChanges(const std::vector<Pending>& changes);
    void change(Pending pending);
    // Runs wine reg with arguments; its output when it succeeded.
    struct RegRun {
        bool ok;
        std::string output;
    };
    RegRun runReg(std::vector<std::string> arguments);
    std::filesystem::path transferFile();

    RegistryHiveSet& files_;
    std::filesystem::path wine_;
    std::map<KeyId, std::optional<HiveKey>> cache_;
    std::string readError_;
    std::vector<Pending> pending_;
    bool inTransaction_ = false;
    std::uint64_t imports_ = 0;
};

} // namespace vellicor
