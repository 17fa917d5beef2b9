#include "platform/registry/RegistryName.h"

#include <windows.h>

namespace vellicor {

// The system's own case table, which its registry uses.
char16_t foldNameUnit(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    wchar_t unit = static_cast<wchar_t>(c);
    CharLowerBuffW(&unit, 1);
    return static_cast<char16_t>(unit);
}

} // namespace vellicor
