/*
 * Declares the UserMessages implementation backed by Qt message boxes, writing to standard error
 * instead while the program ends on a signal.
 */
#pragma once

#include "ui/UserMessages.h"

class QWidget;

namespace vellicor {

class QtUserMessages : public UserMessages {
public:
    void tell(const QString& text, const QString& caption) override;
    bool ask(const QString& text, const QString& caption) override;
    void showError(const QString& text) override;
};

} // namespace vellicor
