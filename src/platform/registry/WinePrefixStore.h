#pragma once

#include "platform/registry/RegistryHiveSet.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/WineServerStore.h"

#include <memory>
#include <sys/types.h>

namespace vellicor {

// How a write to the prefix goes at this moment: to its files while no Wine server runs, else
// through the server with its own wine, or refused with the reason when that wine is not found.
struct PrefixWriteRoute {
    bool serverRuns = false;
    std::filesystem::path wine; // the server's; empty when refused or no server runs
    std::string refusal;
};
PrefixWriteRoute prefixWriteRoute(const std::filesystem::path& prefixDir);

// The registry of a Wine prefix: its files while no Wine server runs for it, the running server
// while one does. Chosen anew for each operation (a read, a write, a whole transaction), under
// the prefix's lock for writes, so one operation never goes half to one and half to the other.
// A server whose own wine cannot be found leaves the files to read, not always its newest
// state, and every write refused with the reason.
class WinePrefixStore final : public RegistryStore {
public:
    explicit WinePrefixStore(std::filesystem::path prefixDir);

    const std::filesystem::path& prefixDir() const override { return files_.prefixDir(); }
    std::u16string viewPath(RootKey root, const std::u16string& path) override;

    std::string readError(RootKey root) override;
    bool keyExists(RootKey root, std::u16string_view path) override;
    std::optional<RegistryValue> findValue(RootKey root, std::u16string_view path,
                                           std::u16string_view name) override;
    std::string damage(RootKey root) override;

    void createKey(RootKey root, std::u16string_view path) override;
    void setValue(RootKey root, std::u16string_view path, RegistryValue value) override;

    void beginTransaction() override;
    void commitTransaction() override;
    void abortTransaction() override;
    bool inTransaction() const override { return transaction_ != nullptr; }

    std::chrono::milliseconds lockWait() const override { return files_.lockWait(); }
    void setLockWait(std::chrono::milliseconds wait) override { files_.setLockWait(wait); }

    bool heldByWineServer() override;
    std::uint64_t wineServerWrites() const override;

private:
    // The store for an operation starting now; refusal_ says why writes are refused.
    RegistryStore& choose();
    // The transaction's store, else one chosen now.
    RegistryStore& current();
    RegistryStore& forWriting();

    RegistryHiveSet files_;
    std::unique_ptr<WineServerStore> server_; // of serverPid_'s server
    pid_t serverPid_ = -1;
    std::uint64_t earlierServerWrites_ = 0; // through the servers before server_
    std::string refusal_;
    RegistryStore* lastRead_ = nullptr;
    RegistryStore* transaction_ = nullptr;
};

} // namespace vellicor
