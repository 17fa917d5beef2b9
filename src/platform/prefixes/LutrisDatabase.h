#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vellicor {

// The names Lutris keeps in its database (pga.db, table "games") for these game files, by the
// file's name without ".yml" (its "configpath"). The names are a nicety, so any doubt gives none:
// a database Lutris is writing, one whose "games" is no plain table, one that would take long.
// Read as an unchanging file: nothing is created beside it and no journal is looked for.
std::map<std::string, std::string> lutrisGameNames(const std::filesystem::path& database,
                                                   const std::vector<std::string>& configPaths);

} // namespace vellicor
