#pragma once

#include "platform/prefixes/FoundPrefix.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vellicor {

// How a found prefix is told to the user, the same in the window's prefix choice and in
// "vellicor prefixes". Texts are UTF-8.

// Where it was found: "Lutris", "Wine默认前缀", ...; and a plain word for scripts ("lutris").
std::string describePrefixSource(PrefixOrigin origin);
std::string_view prefixSourceKey(PrefixOrigin origin);
// The manager's name for it ("战网", "Steam：Quake III Arena（2200）" gives
// "Quake III Arena（2200）"); empty for the sources that have none.
std::string describePrefixName(const FoundPrefix& prefix);
// Source and name together: "Lutris：Warcraft III".
std::string describePrefixOrigin(const FoundPrefix& prefix);
// The games the search's tags name, joined by "、"; "无" for none.
std::string describePrefixGames(std::uint64_t tags);
std::string describePrefixArch(const std::string& arch);

} // namespace vellicor
