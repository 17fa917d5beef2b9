#pragma once

#include <QString>

namespace vellicor {

// How every handler tells and asks the user. The real one shows message boxes;
// tests record what was shown and answer as scripted.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // An OK box without icon.
    virtual void tell(const QString& text, const QString& caption) = 0;
    // A Yes/No box without icon; true only for Yes.
    virtual bool ask(const QString& text, const QString& caption) = 0;
    // The application's standard error box.
    virtual void showError(const QString& text) = 0;
};

} // namespace vellicor
