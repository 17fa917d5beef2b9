#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// Key and value names compare without regard to case, in the order Wine keeps them:
// unit by unit in lower case, a shorter name before a longer one that starts like it.
char16_t foldNameUnit(char16_t unit);
int compareNames(std::u16string_view a, std::u16string_view b);
bool sameName(std::u16string_view a, std::u16string_view b);

// Key paths are names joined by single backslashes; the empty path is the root itself.
// Leading and trailing backslashes are dropped; an empty name inside the path makes it
// invalid.
std::optional<std::u16string> normalizeKeyPath(std::u16string_view path);
// The same without a copy: the part of path that is the normalized path.
std::optional<std::u16string_view> normalizedKeyPathIn(std::u16string_view path);

// Compares two key paths name by name, so a key sorts right before its subkeys.
int compareKeyPaths(std::u16string_view a, std::u16string_view b);
// The same order for paths of ASCII names joined by doubled backslashes, without escapes, as
// a key line of a registry file holds most paths.
int comparePlainKeyPaths(std::string_view a, std::string_view b);

} // namespace vellicor
