/*
 * Routes each registry operation on one Wine prefix to the HiveFile of its root: HKEY_CURRENT_USER
 * to user.reg, HKEY_LOCAL_MACHINE to system.reg. Reads go to the file's current hive. Writes go
 * through HiveFile::modify, which gets a change to apply to a RegistryHive and a callback that
 * gives the prefix's architecture for a file written new. Outside a transaction each write takes
 * the prefix lock for itself. beginTransaction instead takes the lock once and puts both files
 * into batch mode, and commit or abort releases it.
 */
#include "platform/registry/RegistryHiveSet.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryName.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string_view>

namespace vellicor {

namespace {

// Both names are matched with sameName, so any case of them in a path counts.
constexpr std::u16string_view kSoftware = u"Software";
constexpr std::u16string_view kWow64Node = u"Wow6432Node";

} // namespace

// prefixDir_ is declared before user_, machine_ and lock_, so it is already set when they are
// built from it.
RegistryHiveSet::RegistryHiveSet(std::filesystem::path prefixDir)
    : prefixDir_(std::move(prefixDir)),
      user_(prefixDir_ / "user.reg", u"REGISTRY\\User\\S-1-5-21-0-0-0-1000"),
      machine_(prefixDir_ / "system.reg", u"REGISTRY\\Machine"), lock_(prefixDir_) {}

HiveFile& RegistryHiveSet::file(RootKey root) {
    // Any root other than CurrentUser is LocalMachine here and goes to system.reg.
    return root == RootKey::CurrentUser ? user_ : machine_;
}

// Only HKLM paths in a win64 prefix are redirected. For example, "software\\Foo\\Bar" becomes
// "software\\Wow6432Node\\Foo\\Bar", keeping the caller's case of the first name. A bare
// "Software" or an HKCU path is returned as it is.
std::u16string RegistryHiveSet::viewPath(RootKey root, const std::u16string& path) {
    if (root != RootKey::LocalMachine || prefixArch() != "win64")
        return path;
    const auto firstEnd = path.find(u'\\');
    if (firstEnd == std::u16string::npos ||
        !sameName(std::u16string_view(path).substr(0, firstEnd), kSoftware))
        return path;
    const std::u16string_view rest = std::u16string_view(path).substr(firstEnd + 1);
    // The name after Software, up to the next backslash or the end. A path already inside
    // Wow6432Node is not redirected a second time.
    const std::u16string_view second = rest.substr(0, rest.find(u'\\'));
    if (sameName(second, kWow64Node))
        return path;
    return path.substr(0, firstEnd + 1) + std::u16string(kWow64Node) + u"\\" + std::u16string(rest);
}

std::string RegistryHiveSet::readError(RootKey root) {
    return file(root).readError();
}

bool RegistryHiveSet::keyExists(RootKey root, std::u16string_view path) {
    return file(root).current().keyExists(path);
}

std::optional<RegistryValue> RegistryHiveSet::findValue(RootKey root, std::u16string_view path,
                                                        std::u16string_view name) {
    // A missing key and a missing value both give nullopt. A found value is returned by value, so
    // it does not depend on the hive staying as it is.
    const HiveKey* key = file(root).current().findKey(path);
    if (key == nullptr)
        return std::nullopt;
    const RegistryValue* value = key->findValue(name);
    if (value == nullptr)
        return std::nullopt;
    return *value;
}

// Wine's rule: system.reg names the architecture, and one without the line is an old 32-bit
// prefix. A prefix still without system.reg goes by user.reg, else by what Wine would make:
// $WINEARCH, else the machine's own width.
std::string RegistryHiveSet::prefixArch() {
    if (machine_.exists()) {
        const std::string arch = machine_.current().arch();
        return arch.empty() ? "win32" : arch;
    }
    if (std::string arch = user_.current().arch(); !arch.empty())
        return arch;
    // Any WINEARCH other than exactly "win32" or "win64" is ignored.
    if (const char* wineArch = std::getenv("WINEARCH");
        wineArch != nullptr &&
        (std::string_view(wineArch) == "win32" || std::string_view(wineArch) == "win64"))
        return wineArch;
    // The pointer width of this build decides: 8-byte pointers give "win64".
    return sizeof(void*) == 8 ? "win64" : "win32";
}

std::string RegistryHiveSet::damage(RootKey root) {
    return file(root).damage();
}

void RegistryHiveSet::createKey(RootKey root, std::u16string_view path) {
    // The time stamp is taken before the lock, so it is the moment of the call and not the end of
    // any wait.
    const KeyTime now = KeyTime::now();
    const std::lock_guard held(lock_);
    file(root).modify(
        [path = std::u16string(path), now](RegistryHive& hive) {
            // An existing key, even one present only because a subkey is, is left alone, so
            // creating it again leaves the hive unchanged.
            if (!hive.keyExists(path))
                hive.obtainKey(path, now);
        },
        [this] { return prefixArch(); });
}

void RegistryHiveSet::setValue(RootKey root, std::u16string_view path, RegistryValue value) {
    const KeyTime now = KeyTime::now();
    const std::lock_guard held(lock_);
    // Kept for a transaction, which may apply it again to a file read anew.
    file(root).modify([path = std::u16string(path), value = std::move(value),
                       now](RegistryHive& hive) { hive.obtainKey(path, now).setValue(value, now); },
                      [this] { return prefixArch(); });
}

void RegistryHiveSet::beginTransaction() {
    // A second begin throws before the lock is touched. If taking the lock throws, neither file
    // enters batch mode and inTransaction_ stays false.
    if (inTransaction_)
        throw std::logic_error("registry transaction already open");
    lock_.lock();
    user_.beginBatch();
    machine_.beginBatch();
    inTransaction_ = true;
}

// Both files are checked before either is written, so a refusal writes nothing.
void RegistryHiveSet::commitTransaction() {
    // Any exception, from a check or from a write, goes through abortTransaction. That drops both
    // files' pending changes and releases the lock before the exception passes on.
    try {
        for (HiveFile* file : {&user_, &machine_})
            if (const std::string why = file->checkPending(); !why.empty())
                throw RegistryError(RegistryRefusal::SetDataFailed, why);
        user_.writePending();
        machine_.writePending();
    } catch (...) {
        abortTransaction();
        throw;
    }
    inTransaction_ = false;
    lock_.unlock();
}

void RegistryHiveSet::abortTransaction() {
    // This returns at once outside a transaction, so an abort after a failed commit does not
    // unlock a second time.
    if (!inTransaction_)
        return;
    user_.dropPending();
    machine_.dropPending();
    inTransaction_ = false;
    lock_.unlock();
}

} // namespace vellicor
