#include "platform/files/FileSizeSignal.h"

namespace vellicor {

// Windows has no file size signal: a write past a limit fails like any other.
void ignoreFileSizeSignal() {}

} // namespace vellicor
