#pragma once

class QWidget;

namespace vellicor {

// SIGTERM and SIGINT close the window by its normal path, so the settings are written.
void closeOnTerminationSignals(QWidget* window);

} // namespace vellicor
