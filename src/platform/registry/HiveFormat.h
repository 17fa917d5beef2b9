#pragma once

#include "platform/registry/HiveKey.h"

#include <string>

namespace vellicor {

// Writes a key block and its values exactly as Wine's server writes them, so a block we
// rewrite looks like one Wine saved.
std::string formatKeyBlock(const HiveKey& key);
std::string formatValueLine(const RegistryValue& value);

} // namespace vellicor
