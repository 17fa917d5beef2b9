#include "app/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace vellicor::test {
namespace {

// The folder a real dialog opens in, read as soon as it shows; the dialog is then cancelled.
template <typename Show> QString openedFolder(Show&& show) {
    QString folder;
    QTimer::singleShot(0, [&folder] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    show();
    return folder;
}

// Started from its hidden data folder, the program would show that folder in every dialog
// that names none of its own: the home folder instead.
TEST(QtFileDialogsTest, ADialogWithoutAFolderOfItsOwnOpensAtHome) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    QtFileDialogs dialogs;
    SaveFileRequest save;
    save.filter = QStringLiteral("注册表文件(*.reg)|*.reg");
    save.proposedName = QStringLiteral("Gateway.reg");
    EXPECT_EQ(openedFolder([&] { dialogs.saveFileName(save); }), QDir::homePath());
    OpenFileRequest open;
    open.filter = save.filter;
    EXPECT_EQ(openedFolder([&] { dialogs.openFileName(open); }), QDir::homePath());
    open.initialDirectory = work.path();
    EXPECT_EQ(openedFolder([&] { dialogs.openFileName(open); }), QDir(work.path()).absolutePath());
    QDir::setCurrent(before);
}

} // namespace
} // namespace vellicor::test
