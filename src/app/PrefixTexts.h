#pragma once

#include "platform/prefixes/FoundPrefix.h"

#include <QString>

namespace vellicor {

// How the prefix choice shows a found prefix: where it came from, its games, its path.
QString prefixOriginText(const FoundPrefix& prefix);
QString prefixGamesText(std::uint64_t tags); // tags as the game markers report them
QString prefixPathText(const std::filesystem::path& path);
// The path short enough for a title: the home folder written as "~".
QString prefixShortPathText(const std::filesystem::path& path);
QString prefixArchText(const std::string& arch);

} // namespace vellicor
