#pragma once

class QWidget;

namespace vellicor {

// SIGTERM and SIGINT end the program by its normal path, so the settings are written: every
// open dialog and message box is closed as cancelled, then the main window closes. Nothing may
// wait for the user then, so while the program ends on a signal its messages go to standard
// error and any dialog that opens is cancelled at once.
//
// Catching starts at once, before the application object exists; the signal only wakes the
// event loop.
void catchTerminationSignals();
// Once the application object exists: from here on a signal closes the dialogs and boxes, even
// those of the start-up before the window exists.
void listenForTerminationSignals();
// The window to close; one whose signal came before it existed closes as soon as the event
// loop runs.
void closeOnTerminationSignals(QWidget* window);
// True once a signal asked the program to end, from the moment it came.
bool endingOnSignal();

} // namespace vellicor
