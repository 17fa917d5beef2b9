/*
 * Validates a field's text by encoding it to GBK exactly, checking both that every character has a
 * code and that the byte count fits.
 */
#include "ui/GbkLengthValidator.h"

#include "ui/GbkText.h"

namespace vellicor {

GbkLengthValidator::GbkLengthValidator(std::optional<std::size_t> maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State GbkLengthValidator::validate(QString& input, int&) const {
    const std::optional<std::string> bytes = toGbkExactly(input);
    // Never Intermediate, so an edit that fails is refused outright; with a 4-byte limit, two
    // Chinese characters pass.
    return bytes && (!maxBytes_ || bytes->size() <= *maxBytes_) ? Acceptable : Invalid;
}

} // namespace vellicor
