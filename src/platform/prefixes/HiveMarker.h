#pragma once

#include "platform/registry/Registry.h"

#include <string>

namespace vellicor {

// Something in a prefix's registry that tells what the prefix holds: a value named valueName
// in the key, or, when valueName is empty, any value in the key or in a key below it. Names
// are ASCII, compared without regard to case; keyPath is backslash separated. A machine key
// under Software is also looked for in the 32-bit view, Software\Wow6432Node.
struct HiveMarker {
    RootKey root = RootKey::CurrentUser;
    std::string keyPath;
    std::string valueName;
    unsigned tag = 0; // bit number of FoundPrefix::tags, below 64
};

} // namespace vellicor
