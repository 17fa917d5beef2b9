#pragma once

#include "platform/registry/RegistryValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// When a key was last changed, in the two forms a Wine registry file records.
struct KeyTime {
    std::uint32_t unixSeconds = 0;
    std::uint64_t fileTime = 0; // 100 ns units since 1601
    static KeyTime now();
};

// One key block of a Wine registry file. Text holds the block as it was read; a key the
// program changes is written anew from its parts instead.
struct HiveKey {
    std::u16string path;                 // names joined by single backslashes
    KeyTime time;                        // the number after the key name and the #time= line
    std::vector<std::string> otherLines; // #class=, #link and comments, kept as they were
    std::vector<RegistryValue> values;   // in file order
    std::string leading;                 // the blank lines before the block
    std::string text;                    // the block as read, from its [key] line on
    bool modified = false;

    const RegistryValue* findValue(std::u16string_view name) const;
    RegistryValue* findValue(std::u16string_view name);
    // Replaces the data and type of the value of that name (keeping its spelling) or adds
    // it where Wine sorts it; stamps the key with the time of the change.
    void setValue(RegistryValue value, KeyTime changed);
};

} // namespace vellicor
