#include "app/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace vellicor {

QString qtNameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = parts[i + 1];
        // Qt reads the patterns from the last parentheses of each entry.
        if (!description.endsWith(QLatin1Char(')')))
            description += QStringLiteral(" (%1)").arg(patterns);
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// Without a folder of its own a dialog would open in the working folder, which is the
// program's hidden data folder when the desktop starts it there: the home folder instead.
void startAtHome(QFileDialog& dialog, const QString& initialDirectory, const QString& fileName) {
    if (initialDirectory.isEmpty() && !QFileInfo(fileName).isAbsolute())
        dialog.setDirectory(QDir::homePath());
}

} // namespace

std::optional<QString> QtFileDialogs::saveFileName(const SaveFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    startAtHome(dialog, QString(), request.proposedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setNameFilter(qtNameFilters(request.filter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// A file name with a folder opens the dialog in that folder, over the initial one.
std::optional<QString> QtFileDialogs::openFileName(const OpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setNameFilter(qtNameFilters(request.filter));
    dialog.setSizeGripEnabled(true);
    startAtHome(dialog, request.initialDirectory, request.fileName);
    if (!request.initialDirectory.isEmpty())
        dialog.setDirectory(request.initialDirectory);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace vellicor
