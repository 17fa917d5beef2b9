#pragma once

#include "platform/registry/HiveKey.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// The content of one Wine registry file (user.reg or system.reg): its header lines and its
// key blocks. Keys the program does not change are written back exactly as they were read.
class RegistryHive {
public:
    const std::string& header() const { return header_; }
    void setHeader(std::string header) { header_ = std::move(header); }
    // "win32", "win64", or empty when the header names no architecture.
    std::string arch() const;

    // What is wrong with the file, or empty. Such a file may be read but is never written.
    const std::string& defect() const { return defect_; }
    void setDefect(std::string defect);

    const std::vector<HiveKey>& keys() const { return keys_; }
    const HiveKey* findKey(std::u16string_view path) const;
    // True for a key of its own and for a key that only exists because a subkey does.
    bool keyExists(std::u16string_view path) const;

    // Adds a key read from the file, at the end. False when the key is already there.
    bool appendKey(HiveKey key);
    // The key of that path, made where Wine sorts it when missing.
    HiveKey& obtainKey(std::u16string_view path, KeyTime created);

    std::string serialize() const;

private:
    std::string header_;
    std::vector<HiveKey> keys_;
    std::map<std::u16string, std::size_t> index_; // folded path -> position in keys_
    std::string defect_;
};

} // namespace vellicor
