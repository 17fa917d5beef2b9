#pragma once

#include <QValidator>

#include <cstddef>
#include <optional>

namespace vellicor {

// Refuses an edit that would make the text longer than a field holds, counted in GBK
// bytes, so ten Chinese characters fill a 20-byte field, and one that brings in a
// character GBK has no code for, which would be stored as '?'. Without a limit only the
// characters are checked.
class GbkLengthValidator : public QValidator {
public:
    GbkLengthValidator(std::optional<std::size_t> maxBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    std::optional<std::size_t> maxBytes_;
};

} // namespace vellicor
