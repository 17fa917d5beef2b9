#pragma once

#include <functional>

class QObject;

// What each system does for CloseOnSignal.cpp: catch its termination requests and wake the
// event loop with them.
namespace vellicor::native {

// Installs the handlers, before the application object exists; false when they cannot be.
// A request calls requestEnd() at once, whatever the program is doing.
bool catchTerminationRequests();
// Calls came in the event loop for every request caught, from now on; the notifier is a child
// of parent.
void notifyTerminationRequests(QObject* parent, std::function<void()> came);
// The program has written what it keeps and is about to end.
void terminationHandled();

} // namespace vellicor::native
