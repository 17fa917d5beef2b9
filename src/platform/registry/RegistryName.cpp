#include "platform/registry/RegistryName.h"

#include <algorithm>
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

namespace {

constexpr char16_t kSeparator = u'\\';

std::u16string_view nextName(std::u16string_view& path) {
    const auto end = path.find(kSeparator);
    const auto name = path.substr(0, end);
    path = end == std::u16string_view::npos ? std::u16string_view() : path.substr(end + 1);
    return name;
}

} // namespace

std::u16string foldCase(std::u16string_view name) {
    std::u16string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), foldNameUnit);
    return folded;
}

int compareNames(std::u16string_view a, std::u16string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t x = foldNameUnit(a[i]);
        const char16_t y = foldNameUnit(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && compareNames(a, b) == 0;
}

std::optional<std::u16string_view> normalizedKeyPathIn(std::u16string_view path) {
    while (!path.empty() && path.front() == kSeparator)
        path.remove_prefix(1);
    while (!path.empty() && path.back() == kSeparator)
        path.remove_suffix(1);
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i] == kSeparator && path[i - 1] == kSeparator)
            return std::nullopt;
    return path;
}

std::optional<std::u16string> normalizeKeyPath(std::u16string_view path) {
    if (const auto normalized = normalizedKeyPathIn(path))
        return std::u16string(*normalized);
    return std::nullopt;
}

int compareKeyPaths(std::u16string_view a, std::u16string_view b) {
    while (!a.empty() || !b.empty()) {
        if (a.empty() || b.empty())
            return a.empty() ? -1 : 1;
        if (const int order = compareNames(nextName(a), nextName(b)); order != 0)
            return order;
    }
    return 0;
}

} // namespace vellicor
