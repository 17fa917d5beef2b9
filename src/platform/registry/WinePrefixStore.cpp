/*
 * Sends each registry operation on a Wine prefix either to the hive files or to a WineServerStore
 * that talks to the running Wine server, choosing again for every read, every write and every
 * whole transaction. choose() finds the running server by its lock file, keeps one WineServerStore
 * per server process id, and stores in refusal_ why writes must be refused when no wine can be
 * chosen for that server. Reads remember the store they used in lastRead_, so readError and damage
 * answer from that same store. Writes and beginTransaction hold the files' lock while they choose,
 * and transaction_ pins the chosen store until commit or abort clears it.
 */
#include "platform/registry/WinePrefixStore.h"

#include "platform/launch/DetachedProcess.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/ServerWine.h"
#include "platform/registry/WineServerLock.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace vellicor {

namespace {

// Picks the wine to drive the server from three inputs: the prefix, the server process's
// executable (an empty path when its pid is 0 or cannot be read) and a wine found by name.
ServerWine wineOf(const std::filesystem::path& prefixDir, const RunningWineServer& server) {
    return chooseServerWine(prefixDir, processExecutable(server.pid), findProgram("wine"));
}

} // namespace

PrefixWriteRoute prefixWriteRoute(const std::filesystem::path& prefixDir) {
    const auto server = runningWineServer(prefixDir);
    // With no server running, the default route is returned: serverRuns false, with an empty wine
    // and an empty refusal.
    if (!server)
        return {};
    ServerWine choice = wineOf(prefixDir, *server);
    return {true, std::move(choice.wine), std::move(choice.refusal)};
}

WinePrefixStore::WinePrefixStore(std::filesystem::path prefixDir) : files_(std::move(prefixDir)) {}

RegistryStore& WinePrefixStore::choose() {
    // Cleared on every call, so a refusal lasts only as long as choose() keeps failing to find a
    // wine.
    refusal_.clear();
    const auto server = runningWineServer(prefixDir());
    if (!server)
        return files_;
    // A first server, or one with a different pid, replaces the old store. The old store's import
    // count is added to earlierServerWrites_ first, so wineServerWrites keeps counting across
    // servers. lastRead_ is cleared because it may point at the store about to be destroyed.
    if (server_ == nullptr || serverPid_ != server->pid) {
        lastRead_ = nullptr;
        if (server_ != nullptr)
            earlierServerWrites_ += server_->imports();
        server_.reset();
        const ServerWine choice = wineOf(prefixDir(), *server);
        serverPid_ = server->pid;
        // With no usable wine, reads fall back to the files, and forWriting throws with refusal_.
        if (choice.wine.empty()) {
            refusal_ = choice.refusal;
            serverPid_ = -1; // looked for again next time: the server may be seen by then
            return files_;
        }
        server_ = std::make_unique<WineServerStore>(files_, choice.wine);
    }
    return *server_;
}

bool WinePrefixStore::heldByWineServer() {
    return runningWineServer(prefixDir()).has_value();
}

std::uint64_t WinePrefixStore::wineServerWrites() const {
    return earlierServerWrites_ + (server_ != nullptr ? server_->imports() : 0);
}

RegistryStore& WinePrefixStore::current() {
    return transaction_ != nullptr ? *transaction_ : choose();
}

std::u16string WinePrefixStore::viewPath(RootKey root, const std::u16string& path) {
    return files_.viewPath(root, path);
}

std::string WinePrefixStore::readError(RootKey root) {
    // When no read has happened yet, a store is chosen now; otherwise the error comes from the
    // store that the last keyExists or findValue used.
    return (lastRead_ != nullptr ? *lastRead_ : current()).readError(root);
}

bool WinePrefixStore::keyExists(RootKey root, std::u16string_view path) {
    lastRead_ = &current();
    return lastRead_->keyExists(root, path);
}

std::optional<RegistryValue> WinePrefixStore::findValue(RootKey root, std::u16string_view path,
                                                        std::u16string_view name) {
    lastRead_ = &current();
    return lastRead_->findValue(root, path, name);
}

std::string WinePrefixStore::damage(RootKey root) {
    return (lastRead_ != nullptr ? *lastRead_ : current()).damage(root);
}

RegistryStore& WinePrefixStore::forWriting() {
    RegistryStore& store = current();
    // refusal_ is checked after current(), because outside a transaction current() runs choose(),
    // which sets refusal_ for the store it has just picked.
    if (!refusal_.empty())
        throw RegistryError(RegistryRefusal::SetDataFailed, refusal_);
    return store;
}

void WinePrefixStore::createKey(RootKey root, std::u16string_view path) {
    // The lock is held for the choice and the write together, so one write never goes half to one
    // store and half to the other.
    const std::lock_guard held(files_.lock());
    forWriting().createKey(root, path);
}

void WinePrefixStore::setValue(RootKey root, std::u16string_view path, RegistryValue value) {
    const std::lock_guard held(files_.lock());
    forWriting().setValue(root, path, std::move(value));
}

void WinePrefixStore::beginTransaction() {
    if (transaction_ != nullptr)
        throw std::logic_error("registry transaction already open");
    // The store chosen here serves every operation until commit or abort.
    const std::lock_guard held(files_.lock());
    RegistryStore& store = choose();
    store.beginTransaction();
    transaction_ = &store;
}

void WinePrefixStore::commitTransaction() {
    // transaction_ is cleared before commit, so no transaction stays open here even when the
    // commit throws.
    RegistryStore* store = std::exchange(transaction_, nullptr);
    if (store == nullptr)
        return;
    store->commitTransaction();
}

void WinePrefixStore::abortTransaction() {
    if (RegistryStore* store = std::exchange(transaction_, nullptr))
        store->abortTransaction();
}

} // namespace vellicor
