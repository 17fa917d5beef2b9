#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellicor {

// Registry data types, numbered as Windows numbers them.
enum RegistryType : std::uint32_t {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
    RegMultiSz = 7,
};

struct RegistryValue {
    std::u16string name; // empty for the key's default value
    std::uint32_t type = RegNone;
    std::string data; // as Windows keeps it: texts are UTF-16LE with their NULs

    bool operator==(const RegistryValue&) const = default;
};

// UTF-16LE bytes, the form texts take in registry data. An odd last byte is dropped.
std::u16string utf16FromData(std::string_view data);
std::string dataFromUtf16(std::u16string_view text);

} // namespace vellicor
