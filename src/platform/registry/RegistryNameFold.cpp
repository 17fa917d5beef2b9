#include "platform/registry/RegistryName.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace vellicor {

namespace {

// The C.UTF-8 locale carries the full Unicode case table; without it only ASCII folds.
locale_t unicodeLocale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

} // namespace

char16_t foldNameUnit(char16_t c) {
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    const locale_t locale = unicodeLocale();
    if (locale == nullptr)
        return c;
    const auto lower = ::towlower_l(static_cast<wint_t>(c), locale);
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : c;
}

} // namespace vellicor
