#pragma once

#include "platform/registry/RegistryHive.h"

#include <string>
#include <string_view>

namespace vellicor {

// Reads the text of a Wine registry file. Every line is checked, the key blocks indexed; their
// values are read when a key is asked for. Whatever cannot be read is reported as the hive's
// defect (with its line number) and skipped; a file without Wine's first line yields no keys.
RegistryHive parseHive(std::string text);

// Reads one key block, from its [key] line on, with its values.
HiveKey parseKeyBlock(std::string_view block);

} // namespace vellicor
