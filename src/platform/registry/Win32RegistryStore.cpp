/*
 * Keeps registry data in the Windows registry itself, opening HKLM through the 32-bit view.
 * Outside a transaction, createKey and setValue store at once. Inside one they queue Changes in
 * pending_, which keyExists and findValue consult before the registry. commitTransaction stores
 * the queue in order under the lock, recording each value's earlier content in StoredValuesUndo so
 * that a refused commit can put it back.
 */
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
    // Only HKLM is opened with KEY_WOW64_32KEY; HKCU gets no view flag.
    return root == RootKey::LocalMachine ? KEY_WOW64_32KEY : 0;
}

// Copies each UTF-16 unit into a wchar_t, which is 16 bits on Windows, so the text is unchanged.
std::wstring wide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

// The key's full name in UTF-8, used in refusal messages.
std::string keyName(RootKey root, std::u16string_view path) {
    return std::string(root == RootKey::CurrentUser ? "HKEY_CURRENT_USER\\"
                                                    : "HKEY_LOCAL_MACHINE\\") +
           utf16ToUtf8(path);
}

// Throws SetDataFailed with the key's name and the system's text for the error code.
[[noreturn]] void refuse(RootKey root, std::u16string_view path, LONG error) {
    throw RegistryError(RegistryRefusal::SetDataFailed,
                        "无法写入注册表项 " + keyName(root, path) + "：" +
                            win32ErrorText(static_cast<DWORD>(error)));
}

// Before a value is changed, what it holds must be known, or the change could not be undone.
[[noreturn]] void refuseUnread(RootKey root, std::u16string_view path, LONG error) {
    throw RegistryError(RegistryRefusal::SetDataFailed,
                        "无法读取注册表项 " + keyName(root, path) + " 中原有的值：" +
                            win32ErrorText(static_cast<DWORD>(error)));
}

class OpenKey {
public:
    // With create, RegCreateKeyExW opens the key or makes it along with any missing parents;
    // without it, RegOpenKeyExW only opens it. The view flag is always added to the requested
    // access.
    OpenKey(RootKey root, std::u16string_view path, REGSAM access, bool create) {
        const std::wstring name = wide(path);
        status_ =
            create ? RegCreateKeyExW(rootHandle(root), name.c_str(), 0, nullptr,
                                     REG_OPTION_NON_VOLATILE, access | view(root), nullptr, &key_,
                                     nullptr)
                   : RegOpenKeyExW(rootHandle(root), name.c_str(), 0, access | view(root), &key_);
    }
    ~OpenKey() {
        // The handle is closed only when opening succeeded. status_ starts as
        // ERROR_INVALID_HANDLE, so an unset handle is never closed.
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

// The value's type and data into value; the status of the registry API.
LONG queryValue(HKEY key, RegistryValue& value) {
    const std::wstring valueName = wide(value.name);
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        LONG status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS)
            return status;
        value.data.assign(size, '\0');
        status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(value.data.data()), &size);
        if (status == ERROR_MORE_DATA)
            continue; // it grew meanwhile
        if (status != ERROR_SUCCESS)
            return status;
        value.type = type;
        value.data.resize(size);
        return ERROR_SUCCESS;
    }
}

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
    // A queued change on the same root and exactly the same path, whether a key creation or a
    // value write, makes the key exist. After that the registry is asked by opening the key for
    // reading.
    for (const Change& change : pending_)
        if (change.root == root && samePath(change.path, path))
            return true;
    return OpenKey(root, path, KEY_READ, false).status() == ERROR_SUCCESS;
}

std::optional<RegistryValue> Win32RegistryStore::findValue(RootKey root, std::u16string_view path,
                                                           std::u16string_view name) {
    // Searches from the newest change, so the last queued write to a name wins. Queued key
    // creations carry no value and are skipped.
    for (auto change = pending_.rbegin(); change != pending_.rend(); ++change)
        if (change->value && change->root == root && samePath(change->path, path) &&
            sameName(change->value->name, name))
            return change->value;
    const OpenKey key(root, path, KEY_QUERY_VALUE, false);
    if (key.status() != ERROR_SUCCESS)
        return std::nullopt;
    RegistryValue value{std::u16string(name), RegNone, {}};
    if (queryValue(key.key(), value) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// A missing key or a missing value means the value did not exist (nullopt). Any other failure
// refuses, so no value is stored while its earlier content is unknown.
StoredValuesUndo::Before Win32RegistryStore::heldValue(const RegistryValuePath& held) {
    const OpenKey key(held.root, held.key, KEY_QUERY_VALUE, false);
    if (key.status() == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    if (key.status() != ERROR_SUCCESS)
        refuseUnread(held.root, held.key, key.status());
    RegistryValue value{held.name, RegNone, {}};
    const LONG status = queryValue(key.key(), value);
    if (status == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    if (status != ERROR_SUCCESS)
        refuseUnread(held.root, held.key, status);
    return value;
}

void Win32RegistryStore::putBack(const RegistryValuePath& value,
                                 const StoredValuesUndo::Before& before) {
    // If the key is gone and the value did not exist before, there is nothing to put back.
    // Deleting a value that is already absent also counts as done.
    const OpenKey key(value.root, value.key, KEY_SET_VALUE, false);
    if (key.status() == ERROR_FILE_NOT_FOUND && !before)
        return;
    if (key.status() != ERROR_SUCCESS)
        refuse(value.root, value.key, key.status());
    const std::wstring name = wide(value.name);
    const LONG status = before ? RegSetValueExW(key.key(), name.c_str(), 0, before->type,
                                                reinterpret_cast<const BYTE*>(before->data.data()),
                                                static_cast<DWORD>(before->data.size()))
                               : RegDeleteValueW(key.key(), name.c_str());
    if (status != ERROR_SUCCESS && !(status == ERROR_FILE_NOT_FOUND && !before))
        refuse(value.root, value.key, status);
}

void Win32RegistryStore::store(const Change& change) {
    // Opens with create, so every change makes its key path. A key creation asks only for
    // KEY_READ, since nothing is written to it.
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
    // Inside a transaction the change is only queued; it is stored at commit.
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
    // If the lock cannot be had, this throws before inTransaction_ is set, and the queue is
    // untouched.
    lock_.lock();
    inTransaction_ = true;
    pending_.clear();
}

// The API has no transaction over several keys that Windows and Wine both offer; the changes
// are stored in order while the lock keeps our other programs out. The first refusal ends the
// commit, and the values stored before it get what they held back.
void Win32RegistryStore::commitTransaction() {
    // The queue is taken and the flag cleared before anything is stored, so the store is out of
    // the transaction whether the commit succeeds or throws.
    std::vector<Change> changes = std::move(pending_);
    pending_.clear();
    inTransaction_ = false;
    StoredValuesUndo undo;
    try {
        for (const Change& change : changes) {
            if (!change.value) {
                store(change);
                continue;
            }
            RegistryValuePath value{change.root, change.path, change.value->name};
            // Only a value's first store in the commit records its earlier content. For example,
            // with X=1 then X=2, X's content from before the commit is recorded once, and the 1 is
            // never recorded.
            const bool first = !undo.knows(value);
            // heldValue may refuse before this change is stored. That refusal is caught like a
            // store refusal, so the values stored earlier are put back.
            StoredValuesUndo::Before before = first ? heldValue(value) : std::nullopt;
            store(change);
            if (first)
                undo.stored(std::move(value), std::move(before));
        }
    } catch (const RegistryError& refusal) {
        // undo returns the refusal itself, or partlyWritten naming the values it could not put
        // back. The lock is released before that error is thrown.
        const RegistryError error = undo.undo(
            refusal, [this](const RegistryValuePath& value,
                            const StoredValuesUndo::Before& before) { putBack(value, before); });
        lock_.unlock();
        throw error;
    } catch (...) {
        // Any other exception only releases the lock before passing on.
        lock_.unlock();
        throw;
    }
    lock_.unlock();
}

void Win32RegistryStore::abortTransaction() {
    // Nothing was stored since begin, so dropping the queue and releasing the lock ends the
    // transaction.
    pending_.clear();
    inTransaction_ = false;
    lock_.unlock();
}

} // namespace vellicor
