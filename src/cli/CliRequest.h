#pragma once

#include "data/GatewayTables.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellicor {

enum class CliCommand { List, Add, Remove, SetDefault, Export, Import, Test, Prefixes };

// One run of the command line, as parsed.
struct CliRequest {
    CliCommand command = CliCommand::List;
    std::vector<std::string> arguments; // the command's own, in order, UTF-8
    std::vector<GameKind> games;        // ascending, at least one
    std::optional<std::filesystem::path> prefix;
    bool json = false;
    bool makeDefault = false;
    bool keepDefault = false; // import: the list's default stays, whatever the file names
    bool dryRun = false;
};

struct ParsedCommandLine {
    enum class Kind { Run, Help, Version, BadUsage };
    Kind kind = Kind::BadUsage;
    CliRequest request;
    std::optional<CliCommand> helpFor; // for Help: the command named with --help, if any
    std::string error;                 // for BadUsage, in the program's words
};

} // namespace vellicor
