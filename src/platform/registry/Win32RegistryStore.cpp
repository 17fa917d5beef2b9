#include "platform/registry/Win32RegistryStore.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryName.h"
#include "platform/text/Utf8.h"
#include "platform/win32/Win32Error.h"

#include <windows.h>

namespace vellicor {

namespace {

HKEY rootHandle(RootKey root) {
    return root == RootKey::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// The program is a 32-bit program as far as the registry is concerned.
REGSAM view(RootKey root) {
    return root == RootKey::LocalMachine ? KEY_WOW64_32KEY : 0;
}

std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::string keyName(RootKey root, std::u16string_view path) {
    return std::string(root == RootKey::CurrentUser ? "HKEY_CURRENT_USER\\"
                                                    : "HKEY_LOCAL_MACHINE\\") +
           utf16ToUtf8(path);
}

[[noreturn]] void refuse(RootKey root, std::u16string_view path, LONG error) {
    throw RegistryError(RegistryRefusal::SetDataFailed,
                        "无法写入注册表项 " + keyName(root, path) + "：" +
                            win32ErrorText(static_cast<DWORD>(error)));
}

class OpenKey {
public:
    OpenKey(RootKey root, std::u16string_view path, REGSAM access, bool create) {
        const std::wstring name = wide(path);
        status_ =
            create ? RegCreateKeyExW(rootHandle(root), name.c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, access | view(root), nullptr, &key_,
                                     nullptr)
                   : RegOpenKeyExW(rootHandle(root), name.c_str(), 0, access | view(root), &key_);
    }
    ~OpenKey() {
        if (status_ == ERROR_SUCCESS)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    LONG status() const { return status_; }
    HKEY key() const { return key_; }

private:
    HKEY key_ = nullptr;
    LONG status_ = ERROR_INVALID_HANDLE;
};

bool samePath(const std::u16string& a, std::u16string_view b) {
    return compareKeyPaths(a, b) == 0;
}

} // namespace

Win32RegistryStore::Win32RegistryStore(const std::filesystem::path& lockFolder)
    : lock_(lockFolder) {}

std::u16string Win32RegistryStore::viewPath(RootKey, const std::u16string& path) {
    return path; // KEY_WOW64_32KEY applies the view
}

std::string Win32RegistryStore::readError(RootKey) {
    return {};
}

std::string Win32RegistryStore::damage(RootKey) {
    return {};
}

bool Win32RegistryStore::keyExists(RootKey root, std::u16string_view path) {
    for (const Change& change : pending_)
        if (change.root == root && samePath(change.path, path))
            return true;
    return OpenKey(root, path, KEY_READ, false).status() == ERROR_SUCCESS;
}

std::optional<RegistryValue> Win32RegistryStore::findValue(RootKey root, std::u16string_view path,
                                                           std::u16string_view name) {
    for (auto change = pending_.rbegin(); change != pending_.rend(); ++change)
        if (change->value && change->root == root && samePath(change->path, path) &&
            sameName(change->value->name, name))
            return change->value;
    const OpenKey key(root, path, KEY_QUERY_VALUE, false);
    if (key.status() != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = wide(name);
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key.key(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        RegistryValue value{std::u16string(name), type, std::string(size, '\0')};
        const LONG status = RegQueryValueExW(key.key(), valueName.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(value.data.data()), &size);
        if (status == ERROR_MORE_DATA)
            continue; // it grew meanwhile
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        value.type = type;
        value.data.resize(size);
        return value;
    }
}

void Win32RegistryStore::store(const Change& change) {
    const OpenKey key(change.root, change.path, change.value ? KEY_SET_VALUE : KEY_READ, true);
    if (key.status() != ERROR_SUCCESS)
        refuse(change.root, change.path, key.status());
    if (!change.value)
        return;
    const std::wstring name = wide(change.value->name);
    const LONG status = RegSetValueExW(key.key(), name.c_str(), 0, change.value->type,
                                       reinterpret_cast<const BYTE*>(change.value->data.data()),
                                       static_cast<DWORD>(change.value->data.size()));
    if (status != ERROR_SUCCESS)
        refuse(change.root, change.path, status);
}

void Win32RegistryStore::createKey(RootKey root, std::u16string_view path) {
    const Change change{root, std::u16string(path), std::nullopt};
    if (inTransaction_)
        pending_.push_back(change);
    else
        store(change);
}

void Win32RegistryStore::setValue(RootKey root, std::u16string_view path, RegistryValue value) {
    Change change{root, std::u16string(path), std::move(value)};
    if (inTransaction_)
        pending_.push_back(std::move(change));
    else
        store(change);
}

void Win32RegistryStore::beginTransaction() {
    lock_.lock();
    inTransaction_ = true;
    pending_.clear();
}

// The API has no transaction over several keys that Windows and Wine both offer; the changes
// are stored in order while the lock keeps our other programs out, and the first refusal ends
// the commit.
void Win32RegistryStore::commitTransaction() {
    std::vector<Change> changes = std::move(pending_);
    pending_.clear();
    inTransaction_ = false;
    try {
        for (const Change& change : changes)
            store(change);
    } catch (...) {
        lock_.unlock();
        throw;
    }
    lock_.unlock();
}

void Win32RegistryStore::abortTransaction() {
    pending_.clear();
    inTransaction_ = false;
    lock_.unlock();
}

} // namespace vellicor
