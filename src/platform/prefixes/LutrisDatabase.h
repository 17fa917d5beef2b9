#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vellicor {

// The games' names Lutris keeps in its database (pga.db, table "games"), by the name of each
// game's file without ".yml" (its "configpath"). Read-only and without waiting: Lutris may
// have the database open, and a locked, missing or odd database gives no names.
std::map<std::string, std::string> lutrisGameNames(const std::filesystem::path& database);

} // namespace vellicor
