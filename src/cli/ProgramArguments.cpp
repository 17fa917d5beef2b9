/*
 * Scans raw argv before any real parsing, both to choose between the command-line tool and the
 * window and to find --prefix. Both functions skip argv[0].
 */
#include "cli/ProgramArguments.h"

#include <string_view>

namespace vellicor {

namespace {

// These options take the next argument as their value, so the scan skips it; otherwise a value
// such as a game name would be taken for a command word.
bool takesValue(std::string_view arg) {
    return arg == "--prefix" || arg == "--game";
}

bool isOwnFlag(std::string_view arg) {
    return arg == "--json" || arg == "--default" || arg == "--dry-run" ||
           arg.starts_with("--prefix=") || arg.starts_with("--game=");
}

} // namespace

// Only the first argument that is not one of the command line's own options decides. "--json list"
// gives true, because "list" has no leading dash. "-style fusion" gives false. No arguments at all
// also gives false.
bool isCommandLineRun(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (takesValue(arg)) {
            // When --prefix or --game is the last argument, this steps past argc and the loop
            // ends.
            ++i;
            continue;
        }
        if (isOwnFlag(arg))
            continue;
        return !arg.starts_with('-') || arg == "--help" || arg == "-h" || arg == "--version";
    }
    return false;
}

std::optional<std::filesystem::path> prefixArgument(int argc, char** argv) {
    std::optional<std::filesystem::path> prefix;
    constexpr std::string_view kJoined = "--prefix=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A trailing --prefix with no value is ignored. Each later occurrence overwrites the
        // earlier one, and an empty value gives nullopt.
        if (arg == "--prefix" && i + 1 < argc)
            prefix = argv[++i];
        else if (arg.starts_with(kJoined))
            prefix = std::string(arg.substr(kJoined.size()));
    }
    if (!prefix || prefix->empty())
        return std::nullopt;
    // Made absolute against the working directory and normalized lexically, without resolving
    // symbolic links.
    return std::filesystem::absolute(*prefix).lexically_normal();
}

} // namespace vellicor
