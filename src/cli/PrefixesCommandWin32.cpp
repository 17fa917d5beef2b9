#include "cli/PrefixesCommand.h"

#include "cli/CliFailure.h"

namespace vellicor {

// The parser knows no prefixes command on Windows, whose registry is the system's own.
void listPrefixes(const CliRequest&, const std::filesystem::path&, CliStreams&) {
    throw CliUsageError("Windows 上没有 Wine 前缀");
}

} // namespace vellicor
