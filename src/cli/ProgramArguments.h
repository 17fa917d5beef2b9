#pragma once

#include <filesystem>
#include <optional>

namespace vellicor {

// Whether the program runs as a command line tool rather than a window: after the command
// line's own options (--prefix DIR, --game NAME, --json, ...), the first argument is a word
// (a command, or a mistyped one, which is then reported) or --help / -h / --version. Anything
// else, the toolkit's options too, starts the window.
bool isCommandLineRun(int argc, char** argv);

// The folder given with --prefix DIR or --prefix=DIR, made absolute; the last one counts.
std::optional<std::filesystem::path> prefixArgument(int argc, char** argv);

} // namespace vellicor
