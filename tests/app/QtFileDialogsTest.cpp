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

// An export and an import of .reg files meet in the folder last chosen by either.
TEST(QtFileDialogsTest, DialogsOfOneKindOpenInTheFolderLastUsed) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString folder = QDir(work.path()).absolutePath();
    QtFileDialogs dialogs;
    SaveFileRequest save;
    save.kind = QString::fromLatin1(kRegistryFileKind);
    save.filter = QStringLiteral("注册表文件(*.reg)|*.reg");
    save.proposedName = QStringLiteral("Gateway.reg");
    QTimer::singleShot(0, [&folder] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(folder + QStringLiteral("/out.reg"));
            static_cast<QDialog*>(dialog)->accept(); // as the OK button does
        }
    });
    ASSERT_EQ(dialogs.saveFileName(save), folder + QStringLiteral("/out.reg"));

    OpenFileRequest open;
    open.kind = save.kind;
    open.filter = save.filter;
    EXPECT_EQ(openedFolder([&] { dialogs.openFileName(open); }), folder);
    OpenFileRequest other = open;
    other.kind = QString::fromLatin1(kListFileKind);
    EXPECT_EQ(openedFolder([&] { dialogs.openFileName(other); }), QDir::homePath());
}

} // namespace
} // namespace vellicor::test
