#pragma once

namespace vellicor {

// Whether a signal has asked the program to end. Set from the signal handler; the waits that
// could hold the end up (another program's lock) ask it and give up.
void requestEnd() noexcept; // async-signal-safe
bool endRequested() noexcept;

} // namespace vellicor
