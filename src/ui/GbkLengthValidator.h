#pragma once

#include <QValidator>

namespace vellicor {

// Refuses an edit that would make the text longer than a record field holds,
// counted in GBK bytes, so ten Chinese characters fill a 20-byte field, and one
// that brings in a character GBK has no code for, which would be stored as '?'.
class GbkLengthValidator : public QValidator {
public:
    GbkLengthValidator(int maxBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    int maxBytes_;
};

} // namespace vellicor
