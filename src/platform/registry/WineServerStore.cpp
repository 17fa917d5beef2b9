/*
 * Reads and writes a Wine prefix's registry through its running server, by running the server's
 * own wine with reg.exe. A read exports one key into a .reg transfer file in the prefix's windows
 * temp folder and parses that file; a write builds a .reg file and imports it. Exported keys are
 * cached in cache_ by root and case-folded path. keyExists fetches its key again outside a
 * transaction, and a write outside a transaction clears the whole cache. A transaction holds the
 * hive files' lock from begin until commit or abort, applies each change to the cached key so its
 * own reads see it, and imports all pending changes at commit.
 */
#include "platform/registry/WineServerStore.h"

#include "platform/files/ReadableFile.h"
#include "platform/launch/DetachedProcess.h"
#include "platform/launch/WaitedProgram.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryHiveSet.h"
#include "platform/registry/RegistryName.h"
#include "platform/text/Utf8.h"

#include <atomic>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace vellicor {

namespace {

// How reg says a key is missing, in the C locale it runs in here.
constexpr std::string_view kNoSuchKey = "Unable to find the specified registry key";
constexpr std::u16string_view kSoftwareWow64 = u"Software\\Wow6432Node";
// A first wine command may have to wait for the server's programs to start.
constexpr std::chrono::seconds kRegTimeLimit{60};
// A ceiling of 64 MiB on the export file that is read back.
constexpr std::size_t kLargestExport = 64 << 20;
// Wine's reg by its Windows path: named bare, Wine first starts a launcher that looks for it and
// starts it as a second Windows process, which doubles the time of every read and write.
constexpr std::string_view kReg = "C:\\windows\\system32\\reg.exe";
// Numbers the transfer files of the whole process: two stores on one prefix (the window's and
// its reader's) may run reg at the same time.
std::atomic<unsigned> transfers{0};

// Each code unit goes through foldNameUnit, so paths that differ only in what foldNameUnit folds
// share one cache entry.
std::u16string folded(std::u16string_view path) {
    std::u16string out(path);
    for (char16_t& unit : out)
        unit = foldNameUnit(unit);
    return out;
}

// The path under the root as reg names it: HKLM through the 32-bit view, where the files' own
// Software\Wow6432Node is plain Software.
std::string regKeyName(RootKey root, std::u16string_view path) {
    std::u16string name(regEditRootName(root));
    std::u16string shown(path);
    // The prefix must match a whole key name: Software\Wow6432Node\Foo becomes Software\Foo, while
    // Software\Wow6432NodeX is left unchanged.
    if (root == RootKey::LocalMachine && path.size() >= kSoftwareWow64.size() &&
        sameName(path.substr(0, kSoftwareWow64.size()), kSoftwareWow64) &&
        (path.size() == kSoftwareWow64.size() || path[kSoftwareWow64.size()] == u'\\'))
        shown = u"Software" + std::u16string(path.substr(kSoftwareWow64.size()));
    // An empty path gives the root name alone.
    if (!shown.empty())
        name += u'\\' + shown;
    return utf16ToUtf8(name);
}

// The reg key name without its root part: for example, <root>\Software\Foo gives Software\Foo. A
// bare root, or a name that does not convert back to UTF-16, gives an empty path.
std::u16string regPath(RootKey root, std::u16string_view path) {
    const std::string name = regKeyName(root, path);
    const auto slash = name.find('\\');
    return slash == std::string::npos ? std::u16string()
                                      : utf8ToUtf16(name.substr(slash + 1)).value_or(u"");
}

// Removes every carriage return, then trailing newlines and spaces, so that reg's output reads as
// one message.
std::string trimmed(std::string text) {
    std::erase(text, '\r');
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

WineServerStore::WineServerStore(RegistryHiveSet& files, std::filesystem::path wine)
    : files_(files), wine_(std::move(wine)) {}

const std::filesystem::path& WineServerStore::prefixDir() const {
    return files_.prefixDir();
}

std::u16string WineServerStore::viewPath(RootKey root, const std::u16string& path) {
    return files_.viewPath(root, path);
}

std::chrono::milliseconds WineServerStore::lockWait() const {
    return files_.lockWait();
}

void WineServerStore::setLockWait(std::chrono::milliseconds wait) {
    files_.setLockWait(wait);
}

// In the prefix's own C: drive, which every Wine of the prefix reaches by a Windows path.
std::filesystem::path WineServerStore::transferFile() {
    const auto folder = prefixDir() / "drive_c" / "windows" / "temp";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The process id together with the process-wide counter, as in vellicor-4321-7.reg, keeps
    // names apart both between stores and between processes.
    return folder /
           ("vellicor-" + std::to_string(::getpid()) + "-" + std::to_string(++transfers) + ".reg");
}

WineServerStore::RegRun WineServerStore::runReg(std::vector<std::string> arguments) {
    // wine_ is both the program that is run and its first argument. It is followed by reg.exe's
    // Windows path and then the caller's arguments.
    std::vector<std::string> args{wine_.string(), std::string(kReg)};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // WINEPREFIX and WINELOADER pin the prefix and the server's wine. WINEDEBUG=-all keeps Wine's
    // debug output out of the captured text. LC_ALL fixes the language of reg's messages, which
    // the match on kNoSuchKey relies on.
    auto env = environmentWith("WINEPREFIX", prefixDir().string());
    env = environmentWith("WINELOADER", wine_.string(), std::move(env));
    env = environmentWith("WINEDEBUG", "-all", std::move(env));
    env = environmentWith("LC_ALL", "C.UTF-8", std::move(env));
    const WaitedRun run = runAndWait(wine_, args, env, kRegTimeLimit);
    // A run that did not finish, for example one that timed out after kRegTimeLimit or failed to
    // start, is reported with run.failure as the reason.
    if (!run.finished)
        return {false, run.failure};
    std::string output = trimmed(run.output);
    // A failing exit with no output gets a message naming the exit code, so callers never receive
    // an empty reason.
    if (run.exitCode != 0 && output.empty())
        output = "Wine 没有说明原因（退出码 " + std::to_string(run.exitCode) + "）";
    return {run.exitCode == 0, output};
}

std::optional<HiveKey> WineServerStore::exportKey(RootKey root, std::u16string_view path) {
    const auto file = transferFile();
    const std::string key = regKeyName(root, path);
    const std::string windowsName = "C:\\windows\\temp\\" + file.filename().string();
    // /y overwrites an existing file of the same name without asking.
    std::vector<std::string> arguments{"export", key, windowsName, "/y"};
    if (root == RootKey::LocalMachine)
        arguments.emplace_back("/reg:32");
    const RegRun run = runReg(arguments);
    std::optional<std::string> bytes;
    if (run.ok)
        bytes = ReadableFile(file).readAtMost(kLargestExport);
    // The transfer file is removed whatever the outcome, after its bytes have been read.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A missing key is not an error: reg's message is recognised by kNoSuchKey and reported as no
    // key.
    if (!run.ok && run.output.find(kNoSuchKey) != std::string::npos)
        return std::nullopt;
    const std::string why = "无法通过正在运行的 Wine 读取注册表项 " + key + "（" +
                            utf8FromPath(wine_) + " reg export）：";
    if (!run.ok)
        throw RegistryError(RegistryRefusal::GetDataFailed, why + run.output);
    if (!bytes)
        throw RegistryError(RegistryRefusal::GetDataFailed, why + "导出的文件无法读取");
    const RegEditRead read = readRegEditExport(*bytes);
    if (!read.defect.empty())
        throw RegistryError(RegistryRefusal::GetDataFailed, why + "导出的文件" + read.defect);
    // The export can hold more keys than the one asked for, so the key whose path matches reg's
    // name for it is picked. It is then given back the caller's path, so Wow6432Node paths stay as
    // the files name them.
    const std::u16string wanted = regPath(root, path);
    for (const HiveKey& exported : read.keys)
        if (compareKeyPaths(exported.path, wanted) == 0) {
            HiveKey found = exported;
            found.path = std::u16string(path);
            return found;
        }
    throw RegistryError(RegistryRefusal::GetDataFailed, why + "导出的文件中没有这个项");
}

// A cached nullopt means the key is absent; nullptr means the read failed, and readError_ says
// why. A failure is not cached, so the next read runs reg again.
std::optional<HiveKey>* WineServerStore::cachedKey(RootKey root, std::u16string_view path) {
    const KeyId id{root, folded(path)};
    if (auto found = cache_.find(id); found != cache_.end())
        return &found->second;
    try {
        auto key = exportKey(root, path);
        readError_.clear();
        return &cache_.emplace(id, std::move(key)).first->second;
    } catch (const RegistryError& error) {
        readError_ = error.reason();
        return nullptr;
    }
}

std::string WineServerStore::readError(RootKey) {
    return readError_;
}

// Opening a key reads it anew, outside a transaction: what another program changed meanwhile
// is seen.
bool WineServerStore::keyExists(RootKey root, std::u16string_view path) {
    // Inside a transaction the cached key must be kept, because it may carry the transaction's own
    // changes.
    if (!inTransaction_)
        cache_.erase(KeyId{root, folded(path)});
    const auto* key = cachedKey(root, path);
    return key != nullptr && key->has_value();
}

std::optional<RegistryValue> WineServerStore::findValue(RootKey root, std::u16string_view path,
                                                        std::u16string_view name) {
    const auto* key = cachedKey(root, path);
    // An unreadable key and a missing key both read as no value; readError tells the two cases
    // apart.
    if (key == nullptr || !key->has_value())
        return std::nullopt;
    const RegistryValue* value = (*key)->findValue(name);
    return value ? std::optional(*value) : std::nullopt;
}

std::string WineServerStore::damage(RootKey) {
    return readError_;
}

void WineServerStore::createKey(RootKey root, std::u16string_view path) {
    change({root, std::u16string(path), std::nullopt});
}

void WineServerStore::setValue(RootKey root, std::u16string_view path, RegistryValue value) {
    change({root, std::u16string(path), std::move(value)});
}

void WineServerStore::change(Pending pending) {
    // Outside a transaction the change is imported at once under the files' lock. The whole cache
    // is dropped so that later reads see the server's new state.
    if (!inTransaction_) {
        const std::lock_guard held(files_.lock());
        cache_.clear();
        importChanges({pending});
        return;
    }
    // Seen at once by the transaction's reads: the key as the server has it, changed.
    auto* key = cachedKey(pending.root, pending.path);
    // The key is read first, so the transaction's copy starts from the server's contents. When
    // that read fails, the write is refused with the read's reason.
    if (key == nullptr)
        throw RegistryError(RegistryRefusal::SetDataFailed, readError_);
    // A key that is absent on the server is created empty in the cache, so later reads in this
    // transaction find it.
    if (!key->has_value()) {
        key->emplace();
        (*key)->path = pending.path;
    }
    if (pending.value)
        (*key)->setValue(*pending.value, KeyTime::now());
    // Changes are kept in order for commit; a createKey is kept as an entry with no value.
    pending_.push_back(std::move(pending));
}

void WineServerStore::importChanges(const std::vector<Pending>& changes) {
    // One file per view: HKLM goes in with /reg:32, HKCU without.
    for (const RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
        std::vector<RegEditKey> keys;
        for (const Pending& pending : changes) {
            if (pending.root != root)
                continue;
            const std::u16string path = regPath(root, pending.path);
            // Consecutive changes to the same key share one entry; a key that comes back after a
            // different key gets a second entry.
            if (keys.empty() || compareKeyPaths(keys.back().path, path) != 0)
                keys.push_back({root, path, {}});
            if (pending.value)
                keys.back().values.push_back(*pending.value);
        }
        if (keys.empty())
            continue;
        const auto file = transferFile();
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << writeRegEditFile(keys);
            // A failed write to the transfer file stops the import before reg runs.
            if (!out.flush())
                throw RegistryError(RegistryRefusal::SetDataFailed,
                                    "无法写入临时文件 " + utf8FromPath(file));
        }
        std::vector<std::string> arguments{"import",
                                           "C:\\windows\\temp\\" + file.filename().string()};
        if (root == RootKey::LocalMachine)
            arguments.emplace_back("/reg:32");
        const RegRun run = runReg(arguments);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (!run.ok)
            throw RegistryError(RegistryRefusal::SetDataFailed,
                                "无法通过正在运行的 Wine 写入注册表（" + utf8FromPath(wine_) +
                                    " reg import）：" + run.output);
        // Counted once per successful reg import, not once per change; WinePrefixStore adds these
        // counts together.
        ++imports_;
    }
}

void WineServerStore::beginTransaction() {
    // The lock is taken here and held until commitTransaction or abortTransaction releases it. The
    // cache is cleared so the transaction starts from the server's current state.
    files_.lock().lock();
    cache_.clear();
    pending_.clear();
    inTransaction_ = true;
}

void WineServerStore::commitTransaction() {
    // The state is reset before importing, so a failing import still ends the transaction and
    // releases the lock before the error is passed on; the pending changes are then gone.
    std::vector<Pending> changes = std::move(pending_);
    pending_.clear();
    cache_.clear();
    inTransaction_ = false;
    try {
        importChanges(changes);
    } catch (...) {
        files_.lock().unlock();
        throw;
    }
    files_.lock().unlock();
}

void WineServerStore::abortTransaction() {
    // Without an open transaction there is no lock to release.
    if (!inTransaction_)
        return;
    pending_.clear();
    cache_.clear();
    inTransaction_ = false;
    files_.lock().unlock();
}

} // namespace vellicor
