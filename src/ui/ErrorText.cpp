/*
 * Builds the error-box text from an exception's message, adding a RegistryError's reason on a
 * second line; any other exception, or an empty reason, gives the message alone.
 */
#include "ui/ErrorText.h"

#include "platform/registry/RegistryError.h"

namespace vellicor {

QString errorBoxText(const std::exception& error) {
    QString text = QString::fromUtf8(error.what());
    if (const auto* registryError = dynamic_cast<const RegistryError*>(&error);
        registryError && !registryError->reason().empty())
        text += QLatin1Char('\n') + QString::fromStdString(registryError->reason());
    return text;
}

} // namespace vellicor
