/*
 * Converts between UTF-16 text and its little-endian byte form, two bytes per unit.
 */
#include "platform/registry/RegistryValue.h"

namespace vellicor {

std::u16string utf16FromData(std::string_view data) {
    // For example, the bytes 41 00 42 give one unit, u'A': size/2 drops the odd last byte.
    std::u16string text(data.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(data[2 * i]) |
                                        static_cast<unsigned char>(data[2 * i + 1]) << 8);
    return text;
}

std::string dataFromUtf16(std::u16string_view text) {
    std::string data(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The low byte goes first, then the high byte.
        data[2 * i] = static_cast<char>(text[i] & 0xFF);
        data[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return data;
}

} // namespace vellicor
