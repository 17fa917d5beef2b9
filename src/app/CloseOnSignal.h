#pragma once

class QWidget;

namespace vellicor {

// SIGTERM and SIGINT close the window by its normal path, so the settings are
// written. Catching starts at once; a signal that comes before the window
// exists closes it as soon as the event loop runs.
void catchTerminationSignals();
void closeOnTerminationSignals(QWidget* window);

} // namespace vellicor
