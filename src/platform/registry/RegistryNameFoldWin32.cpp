/*
 * Lowers one UTF-16 unit with the system's case table, through CharLowerBuffW on a one-unit buffer
 * changed in place.
 */
#include "platform/registry/RegistryNameFoldNative.h"

#include <windows.h>

namespace vellicor::registry_name_fold_native {

char16_t lowerUnit(char16_t unit) {
    wchar_t lower = static_cast<wchar_t>(unit);
    CharLowerBuffW(&lower, 1);
    return static_cast<char16_t>(lower);
}

} // namespace vellicor::registry_name_fold_native
