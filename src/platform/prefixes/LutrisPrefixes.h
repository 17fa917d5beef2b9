#pragma once

#include "platform/prefixes/FoundPrefix.h"
#include "platform/prefixes/PrefixSearchRoots.h"

#include <optional>
#include <vector>

namespace vellicor {

// Lutris keeps one YAML file per game, in its config and data folders and in those of its
// Flatpak; the Wine prefix is "game: prefix:", the name "name:" when the file has one.
std::vector<PrefixCandidate> lutrisPrefixes(const PrefixSearchRoots& roots);

// One game file; nothing when it is unreadable, not YAML, or names no absolute prefix.
std::optional<PrefixCandidate> readLutrisGame(const std::filesystem::path& file,
                                              const std::filesystem::path& home);

} // namespace vellicor
