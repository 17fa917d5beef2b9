#pragma once

#include "ui/FileDialogs.h"

#include <map>

class QFileDialog;

namespace vellicor {

// The standard dialogs. Each kind of file keeps the folder last chosen in any dialog of that
// kind, so an export and an import of .reg files meet in one folder; a dialog with no folder of
// its own opens at home.
class QtFileDialogs : public FileDialogs {
public:
    std::optional<QString> saveFileName(const SaveFileRequest& request) override;
    std::optional<QString> openFileName(const OpenFileRequest& request) override;

private:
    void startIn(QFileDialog& dialog, const QString& kind, const QString& initialDirectory,
                 const QString& fileName) const;
    std::optional<QString> chosen(QFileDialog& dialog, const QString& kind);

    std::map<QString, QString> lastFolders_; // by kind
};

// "a(*.x)|*.x|b(*.y)|*.y" as a Qt name filter list.
QString qtNameFilters(const QString& pipeFilter);

} // namespace vellicor
