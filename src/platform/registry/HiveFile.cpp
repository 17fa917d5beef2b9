#include "platform/registry/HiveFile.h"

#include "platform/SystemErrorText.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/ReadableFile.h"
#include "platform/registry/HiveParser.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/WineServerLock.h"
#include "platform/registry/WineString.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace vellicor {

namespace {

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Maps the pages of a large buffer in one go: faulting them in one by one costs several times
// the reading itself, worst on virtual machines. Best effort.
void prefault(std::string& buffer) {
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = (reinterpret_cast<std::uintptr_t>(buffer.data()) + kPage - 1) & ~(kPage - 1);
    const auto end =
        (reinterpret_cast<std::uintptr_t>(buffer.data()) + buffer.capacity()) & ~(kPage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

// A file opened for reading, with what fstat says of it: content and stamp belong together.
class ReadFile {
public:
    explicit ReadFile(const std::filesystem::path& file) : file_(file) {}

    bool ok() const { return file_.ok(); }
    bool missing() const { return file_.missing(); }
    const std::string& problem() const { return file_.problem(); }
    const struct stat& info() const { return file_.info(); }

    // Whether the file holds exactly these bytes; compared piece by piece, so that a large
    // file is not held twice.
    bool holds(std::string_view bytes) {
        if (static_cast<std::size_t>(info().st_size) != bytes.size())
            return false;
        std::vector<char> buffer(std::size_t{1} << 18);
        for (std::size_t at = 0;;) {
            const ssize_t got = ::read(file_.descriptor(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || at + static_cast<std::size_t>(got) > bytes.size())
                return got == 0 && at == bytes.size();
            if (bytes.compare(at, static_cast<std::size_t>(got),
                              std::string_view(buffer.data(), static_cast<std::size_t>(got))) != 0)
                return false;
            at += static_cast<std::size_t>(got);
        }
    }

    // The whole file from its start. False with errno set.
    bool readAll(std::string& content) {
        const int fd = file_.descriptor();
        if (::lseek(fd, 0, SEEK_SET) != 0)
            return false;
        // Room for the file to grow by a change, made in place.
        const auto size = static_cast<std::size_t>(info().st_size);
        content.reserve(size + 65536 + size / 128);
        prefault(content);
        content.resize(size);
        std::size_t at = 0;
        char more[4096]; // what the file grew by since fstat
        while (true) {
            const bool full = at == content.size();
            const ssize_t got = full ? ::read(fd, more, sizeof more)
                                     : ::read(fd, content.data() + at, content.size() - at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            if (full)
                content.append(more, static_cast<std::size_t>(got));
            at += static_cast<std::size_t>(got);
        }
        content.resize(at);
        return true;
    }

private:
    ReadableFile file_;
};

[[noreturn]] void refuse(const std::string& why) {
    throw RegistryError(RegistryRefusal::SetDataFailed, why);
}

} // namespace

HiveFile::Stamp HiveFile::Stamp::of(const struct stat& info) {
    return Stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool HiveFile::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

HiveFile::HiveFile(std::filesystem::path file, std::u16string relativeTo)
    : file_(std::move(file)), relativeTo_(std::move(relativeTo)) {}

bool HiveFile::exists() {
    refresh();
    return stamp_.has_value();
}

const RegistryHive& HiveFile::current() {
    refresh();
    return hive_;
}

const std::string& HiveFile::readError() {
    refresh();
    return readError_;
}

void HiveFile::refresh() {
    struct stat info {};
    if (stamp_ && ::stat(file_.c_str(), &info) == 0 && *stamp_ == Stamp::of(info))
        return;
    reload();
}

void HiveFile::reload() {
    ReadFile file(file_);
    if (file.ok() && stamp_ && file.holds(hive_.text())) {
        stamp_ = Stamp::of(file.info());
        return;
    }
    hive_ = RegistryHive(); // the old copy goes before the new one comes
    std::string content;
    if (!file.ok() || !file.readAll(content)) {
        const std::string why = file.ok() ? systemErrorText(errno) : file.problem();
        const bool missing = file.missing();
        forget();
        if (!missing)
            readError_ = "无法读取注册表文件 \"" + file_.string() + "\"：" + why;
        applyPending();
        return;
    }
    readError_.clear();
    hive_ = parseHive(std::move(content));
    stamp_ = Stamp::of(file.info());
    applyPending();
}

void HiveFile::forget() {
    hive_ = RegistryHive();
    stamp_.reset();
    readError_.clear();
}

// Puts the changes not yet written onto a copy read anew. A file made by them is made anew; one
// that went away meanwhile is left without a header, which damage() reports.
void HiveFile::applyPending() {
    if (pending_.empty())
        return;
    if (hive_.header().empty())
        hive_.setHeader(newHeader_);
    for (const Change& change : pending_)
        change(hive_);
}

std::string HiveFile::newFileHeader(const std::string& arch) const {
    // Escaping doubles the backslashes, as Wine writes this path.
    std::string header = "WINE REGISTRY Version 2\n;; All keys relative to " +
                         escapeWineString(relativeTo_, "") + "\n";
    if (!arch.empty())
        header += "\n#arch=" + arch + "\n";
    return header;
}

std::string HiveFile::damage() {
    refresh();
    if (!readError_.empty())
        return readError_;
    if (!hive_.defect().empty())
        return "注册表文件 \"" + file_.string() + "\" 已损坏或不是 Wine 的格式（" + hive_.defect() +
               "），为免丢失数据，不写入。";
    if (!pending_.empty() && hive_.header().empty())
        return "注册表文件 \"" + file_.string() + "\" 在修改期间被删除，不写入。";
    return {};
}

void HiveFile::modify(const Change& change, const std::function<std::string()>& archForNew) {
    if (const std::string why = damage(); !why.empty())
        refuse(why);
    if (pending_.empty())
        newHeader_.clear();
    if (hive_.header().empty()) {
        newHeader_ = newFileHeader(archForNew());
        hive_.setHeader(newHeader_);
    }
    change(hive_);
    pending_.push_back(change);
    if (!batching_)
        writePending();
}

void HiveFile::beginBatch() {
    batching_ = true;
}

std::string HiveFile::checkPending() {
    if (pending_.empty())
        return {};
    // File times are coarse: a file replaced twice within one tick can look unchanged, so the
    // bytes themselves are compared before writing.
    reload();
    if (!hive_.hasChanges())
        return {};
    if (std::string why = damage(); !why.empty())
        return why;
    const auto prefixDir = file_.parent_path();
    if (const auto lock = runningWineServerLock(prefixDir); !lock.empty())
        return "Wine 在这次修改期间开始为 " + prefixDir.string() + " 运行（wineserver 持有锁 " +
               lock.string() +
               "），它会覆盖对注册表文件的修改，所以没有写入。请重试：改动将通过正在运行的 Wine "
               "写入。";
    return {};
}

void HiveFile::writePending() {
    batching_ = false;
    if (pending_.empty())
        return;
    try {
        if (const std::string why = checkPending(); !why.empty())
            refuse(why);
        if (!hive_.hasChanges()) {
            hive_.flatten();
            pending_.clear();
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        writeFileAtomically(file_, hive_.flatten());
    } catch (const std::runtime_error& error) {
        pending_.clear();
        forget(); // the copy holds changes the file does not
        if (const auto* refused = dynamic_cast<const RegistryError*>(&error))
            throw *refused;
        refuse(error.what());
    }
    pending_.clear();
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0)
        stamp_ = Stamp::of(info);
    else
        stamp_.reset();
}

void HiveFile::dropPending() {
    batching_ = false;
    if (pending_.empty())
        return;
    pending_.clear();
    forget();
}

} // namespace vellicor
