#pragma once

namespace vellicor {

// Makes a write beyond the process's file size limit (ulimit -f) fail with "File too large",
// to be refused like any other failed write, instead of ending the program by SIGXFSZ.
// Called once at program start.
void ignoreFileSizeSignal();

} // namespace vellicor
