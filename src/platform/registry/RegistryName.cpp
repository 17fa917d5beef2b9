/*
 * Compares and normalizes registry key names and key paths in Wine's order. Each UTF-16 unit is
 * folded to lower case: ASCII by the ASCII table, surrogate halves left as they are, other units
 * by the native table. compareKeyPaths splits paths into names with nextName. comparePlainKeyPaths
 * gives the same order directly on a key line's bytes, so both put a key right before its subkeys.
 */
#include "platform/registry/RegistryName.h"

#include "platform/registry/RegistryNameFoldNative.h"
#include "platform/text/AsciiCase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vellicor {

namespace {

constexpr char16_t kSeparator = u'\\';

// Returns the name up to the first backslash and moves path past it; the last name leaves path
// empty. For example, "A\\B" gives "A" and leaves "B", then gives "B" and leaves "".
std::u16string_view nextName(std::u16string_view& path) {
    const auto end = path.find(kSeparator);
    const auto name = path.substr(0, end);
    path = end == std::u16string_view::npos ? std::u16string_view() : path.substr(end + 1);
    return name;
}

} // namespace

char16_t foldNameUnit(char16_t unit) {
    if (unit < 0x80)
        return lowerAsciiUnit(unit);
    if (unit >= 0xD800 && unit <= 0xDFFF)
        return unit;
    return registry_name_fold_native::lowerUnit(unit);
}

// For example, "ab" against "AB" gives 0, and "ab" against "abC" gives -1 because the shorter name
// comes first.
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
    // For example, "\\A\\B\\" becomes "A\\B", while "A\\\\B" has an empty name inside and gives
    // nullopt. The result is a view into the caller's string.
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
    // A path that runs out of names first sorts first. For example, "A" against "A\\B" matches on
    // "A" and then gives -1. Two empty paths are equal.
    while (!a.empty() || !b.empty()) {
        if (a.empty() || b.empty())
            return a.empty() ? -1 : 1;
        if (const int order = compareNames(nextName(a), nextName(b)); order != 0)
            return order;
    }
    return 0;
}

// Alike bytes are alike names: the paths are compared from their first difference on, where
// the end of a path sorts before a separator and a separator before any character, as a
// shorter path or name sorts before a longer one.
int comparePlainKeyPaths(std::string_view a, std::string_view b) {
    // Ranks one position: the end is 0, a backslash is 1, a character is 2 plus its folded unit.
    // For example, "A\\\\B" against "AB" differ at index 1, where rank 1 is below rank 2+'b', so
    // key A's subkey sorts before AB, as compareKeyPaths puts it.
    const auto rank = [](std::string_view path, std::size_t i) -> int {
        if (i == path.size())
            return 0;
        return path[i] == '\\' ? 1 : 2 + foldNameUnit(static_cast<unsigned char>(path[i]));
    };
    // Neighbouring keys share most of their paths: eight bytes at a time to where they differ.
    const auto word = [](std::string_view path, std::size_t i) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, path.data() + i, sizeof bytes);
        return bytes;
    };
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Equal bytes fold alike, so they are skipped without folding, with memcpy reading each word
    // without regard to alignment. A case-only difference such as 'a' against 'A' stops the skip,
    // and the rank loop then finds the two equal and goes on.
    while (i + 8 <= common && word(a, i) == word(b, i))
        i += 8;
    while (i < common && a[i] == b[i])
        ++i;
    for (;; ++i) {
        const int x = rank(a, i);
        const int y = rank(b, i);
        if (x != y)
            return x < y ? -1 : 1;
        // Both paths ended at the same place with every rank equal, so they are equal.
        if (x == 0)
            return 0;
    }
}

} // namespace vellicor
