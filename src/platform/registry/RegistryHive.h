#pragma once

#include "platform/registry/HiveKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// The content of one Wine registry file (user.reg or system.reg): its header lines and its
// key blocks. The blocks stay the bytes they were read as, indexed by key path; a key's values
// are read only when the key is asked for, and keys the program does not change are written
// back exactly as they were read. So a large file costs little more than its own bytes.
class RegistryHive {
public:
    RegistryHive();
    ~RegistryHive();
    RegistryHive(RegistryHive&&) noexcept;
    RegistryHive& operator=(RegistryHive&&) noexcept;

    const std::string& header() const { return header_; }
    void setHeader(std::string header) { header_ = std::move(header); }
    // "win32", "win64", or empty when the header names no architecture.
    std::string arch() const;

    // What is wrong with the file, or empty. Such a file may be read but is never written.
    const std::string& defect() const { return defect_; }
    void setDefect(std::string defect);

    // The bytes the blocks were read from, or were last written as by flatten().
    const std::string& text() const { return text_; }

    std::size_t keyCount() const { return blocks_.size(); }
    const HiveKey& keyAt(std::size_t index) const;
    const HiveKey* findKey(std::u16string_view path) const;
    // True for a key of its own and for a key that only exists because a subkey does.
    bool keyExists(std::u16string_view path) const;

    // The key of that path, made where Wine sorts it when missing.
    HiveKey& obtainKey(std::u16string_view path, KeyTime created);

    // Whether a key was made or now holds other values or lines than the file has. A new time
    // stamp alone is no change: such a key is written as it was read.
    bool hasChanges() const;

    std::string serialize() const;
    // Makes text() the serialized content, the changed keys part of it again.
    const std::string& flatten();

private:
    friend class HiveIndexer;

    struct Block {
        std::uint32_t leading; // the blank lines before the block
        std::uint32_t start;   // the [key] line
        std::uint32_t end;
    };
    struct Entry {
        std::uint64_t pathHash;
        std::uint32_t block;
        bool operator<(const Entry& other) const {
            return pathHash != other.pathHash ? pathHash < other.pathHash : block < other.block;
        }
    };

    // Paths are found by a hash of their names folded to lower case, taken unit by unit so
    // that the hash of every leading part of a path comes on the way. Four units go into one
    // multiplication: one per unit made a chain of multiplications as long as the path.
    class PathHash {
    public:
        void add(char16_t unit) {
            const char16_t folded =
                unit >= 0x80
                    ? foldWide(unit)
                    : (unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit);
            pending_ = pending_ << 16 | folded;
            if (++count_ % 4 == 0) {
                hash_ = (hash_ ^ pending_) * kFactor;
                pending_ = 0;
            }
        }
        // Of the units added so far.
        std::uint64_t value() const {
            return (hash_ ^ pending_ ^ std::uint64_t{count_ % 4 + 1} << 60) * kFactor;
        }

    private:
        static constexpr std::uint64_t kFactor = 1099511628211ULL;
        std::uint64_t hash_ = 14695981039346656037ULL;
        std::uint64_t pending_ = 0;
        std::uint32_t count_ = 0;
    };
    static char16_t foldWide(char16_t unit);
    static std::uint64_t hashPath(std::u16string_view path);
    std::u16string pathOf(std::uint32_t block) const;
    const HiveKey* findKeyIn(std::u16string_view path, std::uint32_t& block) const;
    HiveKey& parsedKey(std::uint32_t block) const;
    bool changed(std::uint32_t block) const;

    std::string header_;
    std::string text_;
    std::vector<Block> blocks_;                            // in file order
    mutable std::vector<std::unique_ptr<HiveKey>> parsed_; // per block, once asked for
    std::vector<Entry> keys_;                              // sorted
    std::vector<Entry> ancestors_; // paths of keys that have subkeys; one subkey each, sorted
    std::string defect_;
};

} // namespace vellicor
