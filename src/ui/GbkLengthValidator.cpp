#include "ui/GbkLengthValidator.h"

#include "ui/GbkText.h"

namespace vellicor {

GbkLengthValidator::GbkLengthValidator(int maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State GbkLengthValidator::validate(QString& input, int&) const {
    const std::optional<std::string> bytes = toGbkExactly(input);
    return bytes && bytes->size() <= static_cast<std::size_t>(maxBytes_) ? Acceptable : Invalid;
}

} // namespace vellicor
