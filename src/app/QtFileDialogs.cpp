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

// The kind's last folder comes first, keeping the name proposed; without a folder of its own a
// dialog would open in the working folder, which is the program's hidden data folder when the
// desktop starts it there: the home folder instead.
void QtFileDialogs::startIn(QFileDialog& dialog, const QString& kind,
                            const QString& initialDirectory, const QString& fileName) const {
    const auto last = kind.isEmpty() ? lastFolders_.end() : lastFolders_.find(kind);
    if (last != lastFolders_.end()) {
        dialog.setDirectory(last->second);
        if (!fileName.isEmpty())
            dialog.selectFile(QFileInfo(fileName).fileName());
        return;
    }
    if (!initialDirectory.isEmpty())
        dialog.setDirectory(initialDirectory);
    else if (!QFileInfo(fileName).isAbsolute())
        dialog.setDirectory(QDir::homePath());
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
}

std::optional<QString> QtFileDialogs::chosen(QFileDialog& dialog, const QString& kind) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString file = dialog.selectedFiles().first();
    if (!kind.isEmpty())
        lastFolders_[kind] = QFileInfo(file).absolutePath();
    return file;
}

std::optional<QString> QtFileDialogs::saveFileName(const SaveFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setNameFilter(qtNameFilters(request.filter));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setSizeGripEnabled(true);
    startIn(dialog, request.kind, QString(), request.proposedName);
    return chosen(dialog, request.kind);
}

// A file name with a folder opens the dialog in that folder, over the initial one.
std::optional<QString> QtFileDialogs::openFileName(const OpenFileRequest& request) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setNameFilter(qtNameFilters(request.filter));
    dialog.setSizeGripEnabled(true);
    startIn(dialog, request.kind, request.initialDirectory, request.fileName);
    return chosen(dialog, request.kind);
}

} // namespace vellicor
