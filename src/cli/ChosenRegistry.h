#pragma once

#include "cli/CommandLine.h"

#include <memory>
#include <ostream>
#include <string>

namespace vellicor {

class Registry;
struct CliRequest;

// Whether the registry is a Wine prefix's files, chosen with --prefix (Linux), or the system's
// own, which has no prefix (Windows).
bool registryHasPrefixes();

// The registry the command acts on: on Linux the prefix of --prefix, else as the window
// chooses it; a command that writes names it on err, one that only reads warns there when it
// meets a running Wine. On Windows the system's registry. Throws CliFailure for a folder named
// by --prefix or $WINEPREFIX that does not exist or is no prefix.
std::unique_ptr<Registry> openChosenRegistry(const CliRequest& request,
                                             const RememberedPrefix& remembered, std::ostream& err);

// Where a write to the registry would go now, in words for the user (UTF-8): the files, the
// running Wine server, or the reason it would be refused.
std::string registryWriteRoute(const Registry& registry);

} // namespace vellicor
