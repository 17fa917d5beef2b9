/*
 * With SIGXFSZ ignored, an oversized write returns EFBIG instead.
 */
#include "platform/files/FileSizeSignal.h"

#include <csignal>

namespace vellicor {

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace vellicor
