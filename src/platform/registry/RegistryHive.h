#pragma once

#include "platform/registry/HiveKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// The content of one Wine registry file (user.reg or system.reg): its header lines and its
// key blocks. The blocks stay the bytes they were read as, found by key path; a key's values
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
    // Wine writes keys in order, so a key is found by a binary search over the blocks. A file
    // out of that order gets order_; ranks count blocks in key order.
    std::uint32_t blockAt(std::uint32_t rank) const { return order_.empty() ? rank : order_[rank]; }
    // The first rank whose key does not sort before path.
    std::uint32_t rankOf(std::u16string_view path) const;
    // The path of a block as its [key] line holds it.
    std::u16string pathInText(std::uint32_t block) const;
    std::u16string pathOf(std::uint32_t block) const;
    // The block of that path, or blocks_.size().
    std::uint32_t blockOf(std::u16string_view path) const;
    HiveKey& parsedKey(std::uint32_t block) const;
    bool changed(std::uint32_t block) const;

    std::string header_;
    std::string text_;
    std::vector<Block> blocks_;                            // in file order
    mutable std::vector<std::unique_ptr<HiveKey>> parsed_; // per block, once asked for
    std::vector<std::uint32_t> order_; // the blocks in key order; empty while the file is so
    std::string defect_;
};

} // namespace vellicor
