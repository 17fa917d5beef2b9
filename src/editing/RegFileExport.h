#pragma once

#include "data/RegExportFile.h"

#include <QString>

namespace vellicor {

class CurrentList;
class EditingView;
class FileDialogs;

// Saves the current list as a REGEDIT4 file. The file is replaced whole, so a
// failed export leaves neither a partial file nor a damaged earlier one.
class RegFileExport {
public:
    RegFileExport(const CurrentList& list, const EditingView& view, FileDialogs& fileDialogs);

    void exportSelectedToRegFile() { exportToRegFile(ExportScope::Selected); }
    void exportAllToRegFile() { exportToRegFile(ExportScope::All); }

private:
    void exportToRegFile(ExportScope scope);

    const CurrentList& list_;
    const EditingView& view_;
    FileDialogs& fileDialogs_;
    QString fileName_; // proposed by the next export's save dialog
};

} // namespace vellicor
