#include "app/QtUserMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace vellicor {

namespace {
QWidget* activeParent() {
    return QApplication::activeWindow();
}
} // namespace

void QtUserMessages::tell(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, activeParent());
    box.exec();
}

bool QtUserMessages::ask(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    activeParent());
    return box.exec() == QMessageBox::Yes;
}

void QtUserMessages::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    activeParent());
    box.exec();
}

} // namespace vellicor
