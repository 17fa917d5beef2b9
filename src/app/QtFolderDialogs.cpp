/*
 * Lets the user pick one existing folder in a modal dialog over the active window, with folders
 * alone listed and hidden ones included.
 */
#include "app/QtFolderDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace vellicor {

// Prefixes mostly live in hidden folders (~/.wine, ~/.local/share/...), so those are shown.
std::optional<QString> QtFolderDialogs::existingFolder(const QString& caption,
                                                       const QString& startFolder) {
    QFileDialog dialog(QApplication::activeWindow(), caption, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot);
    dialog.setSizeGripEnabled(true);
    // Cancelling, or accepting with nothing selected, gives no folder; startFolder only sets where
    // browsing begins.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace vellicor
