#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vellicor {

// The wine program that may talk to a running Wine server, or why there is none: a server
// refuses the programs of another Wine build, and a game started by a game manager runs under
// that manager's own Wine.
struct ServerWine {
    std::filesystem::path wine; // empty when refused
    std::string refusal;        // UTF-8, for the user: the prefix, the server and what to do
};

// The `wine` beside the server's own executable (Debian's `wine64` where there is no `wine`);
// else pathWine, the wine on PATH, when it is of the same build, that is when a `wineserver`
// or `wineserver64` beside it (links followed) is the server's very executable. An unknown
// server executable is refused too.
ServerWine chooseServerWine(const std::filesystem::path& prefixDir,
                            const std::filesystem::path& serverExecutable,
                            const std::optional<std::filesystem::path>& pathWine);

} // namespace vellicor
