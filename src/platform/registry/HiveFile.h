#pragma once

#include "platform/registry/RegistryHive.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace vellicor {

// One registry file on disk and the copy of it in memory. The copy is read again whenever
// the file changed on disk, and a change is always made to the file as it is at that moment,
// so the program never writes back a stale copy over someone else's change.
class HiveFile {
public:
    // relativeTo is the registry path the file's header names, e.g. REGISTRY\Machine.
    HiveFile(std::filesystem::path file, std::u16string relativeTo);

    const std::filesystem::path& path() const { return file_; }

    bool exists();
    // The current content: empty when the file does not exist or cannot be read.
    const RegistryHive& current();
    // Why the file cannot be read at all, or empty.
    const std::string& readError();

    // Applies change to the current content and replaces the file with the result. When the
    // file does not exist yet, archForNew names the architecture for its header. Refused, with
    // RegistryError("SRegSetDataFailed") and the file untouched, when the file is
    // broken or foreign, cannot be read, a Wine server runs for the prefix, or writing fails.
    void modify(const std::function<void(RegistryHive&)>& change,
                const std::function<std::string()>& archForNew);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        static Stamp of(const struct stat& info);
        bool operator==(const Stamp& other) const;
    };

    void refresh();
    void reload();
    void forget();
    std::string newFileHeader(const std::string& arch) const;

    std::filesystem::path file_;
    std::u16string relativeTo_;
    RegistryHive hive_;
    std::string content_;        // the bytes the copy was read from or written as
    std::optional<Stamp> stamp_; // of that file; none when it is absent or unread
    std::string readError_;
};

} // namespace vellicor
