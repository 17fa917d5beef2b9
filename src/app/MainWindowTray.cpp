#include "app/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/Pictures.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QUrl>

namespace vellicor {

void MainWindow::createTrayIcon() {
    CoolTrayIcon1 = new QSystemTrayIcon(QIcon(programPicture(32)), this);
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    CoolTrayIcon1->setContextMenu(PopupMenu5);
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    guarded([this] { CoolTrayIcon1Click(); });
            });
    if (QSystemTrayIcon::isSystemTrayAvailable())
        CoolTrayIcon1->show();
}

void MainWindow::CoolTrayIcon1Click() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::N8Click() {
    if (dialogs_.AboutBox)
        dialogs_.AboutBox->exec();
}

void MainWindow::J1Click() {
    QDesktopServices::openUrl(QUrl(homePage_));
}

void MainWindow::X1Click() {
    close();
}

} // namespace vellicor
