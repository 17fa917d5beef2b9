/*
 * Shows the exception currently being handled in the error box.
 */
#include "ui/HandlerGuard.h"

#include "ui/ErrorText.h"

#include <exception>
#include <stdexcept>

namespace vellicor {

void showEscapedError(UserMessages& messages) {
    try {
        // Rethrowing the current exception reveals its type; this works only inside a catch block,
        // as in runGuarded.
        throw;
    } catch (const std::exception& e) {
        messages.showError(errorBoxText(e));
    } catch (...) {
        messages.showError(QStringLiteral("Unknown error"));
    }
}

} // namespace vellicor
