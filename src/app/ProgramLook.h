#pragma once

namespace vellicor {

// The style, icon and font every window of the program shows; picture programs use it too,
// so what they save is what a user sees.
void applyProgramLook();

} // namespace vellicor
