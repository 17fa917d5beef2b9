#include "platform/registry/RegistryNameFoldNative.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace vellicor::registry_name_fold_native {

namespace {

// The C.UTF-8 locale carries the full Unicode case table; without it only ASCII folds.
locale_t unicodeLocale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

} // namespace

char16_t lowerUnit(char16_t unit) {
    const locale_t locale = unicodeLocale();
    if (locale == nullptr)
        return unit;
    const auto lower = ::towlower_l(static_cast<wint_t>(unit), locale);
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

} // namespace vellicor::registry_name_fold_native
