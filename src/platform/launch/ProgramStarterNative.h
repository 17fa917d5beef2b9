#pragma once

#include "platform/launch/ProgramStarter.h"

#include <filesystem>
#include <string>

// How the system starts a file: ProgramStarterPosix.cpp (Wine or the desktop's opener),
// ProgramStarterWin32.cpp (the shell).
namespace vellicor::program_starter_native {

// path: an existing file, not a folder, named from the root. The Wine prefix, Wine and the
// opener are used where the system needs them.
StartResult startFile(const std::filesystem::path& path, const std::filesystem::path& winePrefix,
                      const std::string& wineProgram, const std::string& opener);

} // namespace vellicor::program_starter_native
