#pragma once

#include "platform/registry/HiveKey.h"
#include "platform/registry/RegistryStore.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// One key of a registry editor file and the values it sets there.
struct RegEditKey {
    RootKey root = RootKey::CurrentUser;
    std::u16string path; // names joined by single backslashes
    std::vector<RegistryValue> values;
};

// The root's name as registry editor files and Wine's reg write it.
std::u16string_view regEditRootName(RootKey root);

// A "Windows Registry Editor Version 5.00" file (UTF-16LE with its byte-order mark, CRLF lines)
// that makes each key and sets its values. Every value but a 4-byte DWORD is written as hex of
// its type, so that Wine stores the very bytes given, texts with their NULs included.
std::string writeRegEditFile(std::span<const RegEditKey> keys);

// The keys of a file Wine's `reg export` wrote (UTF-16LE with its mark, or UTF-8), each with
// its values; paths without the root. Text values are read as Wine writes them, with \\, \",
// \n and \r escaped. Whatever cannot be read is named in the returned defect, and nothing is
// returned then: a partial read would pass for the whole key.
struct RegEditRead {
    std::vector<HiveKey> keys;
    std::string defect;
};
RegEditRead readRegEditExport(std::string_view bytes);

} // namespace vellicor
