#include "ui/HandlerGuard.h"

#include "platform/registry/RegistryError.h"

#include <exception>
#include <stdexcept>

namespace vellicor {

void showEscapedError(UserMessages& messages) {
    try {
        throw;
    } catch (const RegistryError& e) {
        QString text = QString::fromUtf8(e.what());
        if (!e.reason().empty())
            text += QLatin1Char('\n') + QString::fromUtf8(e.reason());
        messages.showError(text);
    } catch (const std::exception& e) {
        messages.showError(QString::fromUtf8(e.what()));
    } catch (...) {
        messages.showError(QStringLiteral("Unknown error"));
    }
}

} // namespace vellicor
