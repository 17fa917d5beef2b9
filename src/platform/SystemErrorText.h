#pragma once

#include <string>

namespace vellicor {

// The text shown for a system error number (errno): in Chinese for the errors users meet with
// files (no such file, no permission, read-only file system, disk full, file too large, busy),
// the system's own English text for the rest.
std::string systemErrorText(int error);

} // namespace vellicor
