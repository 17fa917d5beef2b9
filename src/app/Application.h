#pragma once

namespace vellicor {

// Starts the program: its forms, then the event loop until the main window closes.
int runApplication(int argc, char** argv);

} // namespace vellicor
