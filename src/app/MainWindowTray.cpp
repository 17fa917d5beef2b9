/*
 * Gives the main window its tray icon and tray menu, brings the window back when the icon is
 * clicked, and opens the about dialog and the home page.
 */
#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/Pictures.h"

#include <QDesktopServices>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QUrl>

namespace vellicor {

void MainWindow::createTrayIcon() {
    trayIcon_ = new QSystemTrayIcon(QIcon(programPicture(32)), this);
    trayIcon_->setObjectName(QStringLiteral("CoolTrayIcon1"));
    trayIcon_->setContextMenu(trayMenu_);
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a single or double click restores the window; the context click is left to
                // the menu set above.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    guarded([this] { restoreFromTray(); });
            });
    // Without a system tray the icon is still made but never shown.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        trayIcon_->show();
}

void MainWindow::restoreFromTray() {
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::showAbout() {
    // No about dialog factory means nothing opens.
    if (dialogs_.about)
        dialogs_.about().exec();
}

void MainWindow::openHomePage() {
    QDesktopServices::openUrl(QUrl(settings_.homePage));
}

} // namespace vellicor
