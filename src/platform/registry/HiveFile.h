#pragma once

#include "platform/registry/RegistryHive.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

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

    using Change = std::function<void(RegistryHive&)>;

    // What keeps the file from being written (it cannot be read, or is broken or foreign), or
    // empty.
    std::string damage();

    // Applies change to the current content and replaces the file with the result; in a batch
    // the change is kept and written with the others by writePending(). When the file does not
    // exist yet, archForNew names the architecture for its header. The caller holds the
    // prefix's lock. Refused, with RegistryError("SRegSetDataFailed") and the file untouched,
    // when the file is broken or foreign, cannot be read, a Wine server runs for the prefix,
    // or writing fails.
    void modify(const Change& change, const std::function<std::string()>& archForNew);

    // Changes made in a batch are seen at once in the copy and written together, once.
    void beginBatch();
    // Re-reads the file (the changes go onto what it holds now) and says what would refuse
    // writing it; empty when the batch changed nothing or nothing stands in the way. Changes
    // that leave every key as the file has it change nothing: they write nothing.
    std::string checkPending();
    // Writes the batch's changes in one replacement and ends the batch; refused as modify is.
    void writePending();
    // Ends the batch without writing; the copy forgets its changes.
    void dropPending();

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
    void applyPending();
    std::string newFileHeader(const std::string& arch) const;

    std::filesystem::path file_;
    std::u16string relativeTo_;
    RegistryHive hive_;
    std::optional<Stamp> stamp_; // of the file the copy was read from or written as; none when
                                 // it is absent or unread
    std::string readError_;
    std::vector<Change> pending_; // made since the file was last written, oldest first
    std::string newHeader_;       // of the file the pending changes make, when it did not exist
    bool batching_ = false;
};

} // namespace vellicor
