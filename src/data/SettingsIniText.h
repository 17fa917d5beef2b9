#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// One value of an INI settings file as Qt's QSettings keeps it, so that files it wrote stay
// readable and it can read ours. Texts are UTF-8.

// The value of key in [section], read as QSettings reads it: the last one counts; ';' starts a
// comment outside quotes; quotes and backslash escapes are undone; "@@" stands for "@" and
// "@String(...)" for its text. Nothing when the key is missing or holds a list (a bare ',').
std::optional<std::string> settingsIniValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The text with key in [section] set to value and every other line kept.
std::string withSettingsIniValue(std::string_view text, std::string_view section,
                                 std::string_view key, std::string_view value);

} // namespace vellicor
