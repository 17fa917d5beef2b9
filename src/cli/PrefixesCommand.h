#pragma once

#include <filesystem>

namespace vellicor {

struct CliRequest;
struct CliStreams;

// prefixes: the Wine prefixes the search finds, as the window's prefix choice lists them (where
// each was found and its name, its games, its architecture, its path), one a line or as JSON.
// current, the prefix the other commands would edit, is marked. Writes nothing.
void listPrefixes(const CliRequest& request, const std::filesystem::path& current, CliStreams& io);

} // namespace vellicor
