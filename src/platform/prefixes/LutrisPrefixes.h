#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vellicor {

// Lutris keeps one YAML file per game, in its config and data folders and in those of its
// Flatpak; the Wine prefix is "game: prefix:". The game's name comes from Lutris's database
// beside them, else from "name:" in the file, else from the file's name.
std::vector<PrefixCandidate> lutrisPrefixes(const PrefixSearchRoots& roots);

// One game file; nothing when it is unreadable, not YAML, or names no absolute prefix. names:
// the database's, by file name without ".yml".
std::optional<PrefixCandidate> readLutrisGame(const std::filesystem::path& file,
                                              const std::filesystem::path& home,
                                              const std::map<std::string, std::string>& names);

} // namespace vellicor
