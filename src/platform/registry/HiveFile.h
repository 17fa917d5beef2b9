#pragma once

#include "platform/registry/RegistryHive.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace vellicor {

// One registry file on disk and the copy of it in memory. The copy is read again whenever
// the file changed on disk, so a change is always made to the current file and never
// writes back a stale copy over someone else's change.
class HiveFile {
public:
    // relativeTo is the registry path the file's header names, e.g. REGISTRY\Machine.
    HiveFile(std::filesystem::path file, std::u16string relativeTo);

    const std::filesystem::path& path() const { return file_; }

    // The current content: empty when the file does not exist.
    const RegistryHive& current();
    // Why the file cannot be read at all, or empty.
    const std::string& readError();

    // Applies change to the current content and replaces the file with the result. archForNew
    // goes into the header when the file does not exist yet. Refused, with
    // ERegistryException("SRegSetDataFailed") and the file untouched, when the file is
    // broken or foreign, cannot be read, a Wine server runs for the prefix, or writing fails.
    void modify(const std::function<void(RegistryHive&)>& change, const std::string& archForNew);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        struct timespec modified {};
        struct timespec changed {};
        bool operator==(const Stamp& other) const;
    };

    void refresh();
    void load();
    std::string newFileHeader(const std::string& arch) const;
    [[noreturn]] void refuse(const std::string& why) const;

    std::filesystem::path file_;
    std::u16string relativeTo_;
    RegistryHive hive_;
    std::optional<Stamp> stamp_; // of the file the copy was read from; none when absent
    bool loaded_ = false;
    std::string readError_;
};

} // namespace vellicor
