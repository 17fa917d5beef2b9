#pragma once

#include "data/RegFileContent.h"

#include <string_view>

namespace vellicor {

// Reads a batch file of `reg add` lines (.bat or .cmd), as server guides hand them out, the way
// cmd.exe and reg.exe read them, without running anything: %% and ^ escapes, quoting, & and
// redirections as cmd.exe reads a line; the key, /v, /ve, /t, /s and /d as reg.exe reads its
// arguments (REG_MULTI_SZ data split at \0, or at the /s character). The three games' lists
// and Diablo II's BNETIP are taken; every other line is listed as ignored. Throws RegFileError
// when the file holds no `reg add` command at all.
RegFileContent readRegAddBatch(std::string_view bytes, std::string_view fileName);

} // namespace vellicor
