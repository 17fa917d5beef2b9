#pragma once

#include "platform/registry/RegistryHive.h"

#include <string_view>

namespace vellicor {

// Reads the text of a Wine registry file. Whatever cannot be read is reported as the hive's
// defect (with its line number) and skipped; a file without Wine's first line yields no keys.
RegistryHive parseHive(std::string_view text);

} // namespace vellicor
