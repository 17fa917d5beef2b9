/*
 * Shows the program's messages as modal Qt message boxes over the active window. Each of the three
 * calls first checks whether the program is ending on a signal. If it is, the call writes caption
 * and text to standard error and shows no box. tell and showError then return at once, and ask
 * returns false.
 */
#include "app/QtUserMessages.h"

#include "app/CloseOnSignal.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace vellicor {

namespace {
QWidget* activeParent() {
    return QApplication::activeWindow();
}

// While the program ends on a signal nobody answers a box: the text goes to standard error.
bool toStandardError(const QString& caption, const QString& text) {
    if (!endingOnSignal())
        return false;
    // Both QStrings are written as UTF-8, so Chinese texts reach the terminal unchanged.
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
    return true;
}
} // namespace

void QtUserMessages::tell(const QString& text, const QString& caption) {
    if (toStandardError(caption, text))
        return;
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, activeParent());
    box.exec();
}

// Unanswered, a question is answered No.
bool QtUserMessages::ask(const QString& text, const QString& caption) {
    if (toStandardError(caption, text))
        return false;
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    activeParent());
    return box.exec() == QMessageBox::Yes;
}

void QtUserMessages::showError(const QString& text) {
    // An error has no caption of its own: the application name titles both the stderr line and the
    // box.
    if (toStandardError(QApplication::applicationName(), text))
        return;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    activeParent());
    box.exec();
}

} // namespace vellicor
