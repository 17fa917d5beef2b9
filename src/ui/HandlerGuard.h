#pragma once

#include "ui/UserMessages.h"

#include <utility>

namespace vellicor {

// Shows an error that escaped a handler in the standard error box, so that
// no exception crosses the event loop and the program keeps running.
void showEscapedError(UserMessages& messages);

template <typename Handler> void runGuarded(UserMessages& messages, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        showEscapedError(messages);
    }
}

} // namespace vellicor
