#pragma once

#include <filesystem>
#include <optional>

namespace vellicor {

// Starts the program: its forms, then the event loop until the main window closes. The
// registry is the prefix given on the command line, else the one the user chose.
int runApplication(int argc, char** argv,
                   const std::optional<std::filesystem::path>& commandLinePrefix);

} // namespace vellicor
