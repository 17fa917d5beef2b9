#include "app/MainWindow.h"

#include "app/FileDialogs.h"
#include "app/ReportListView.h"
#include "platform/registry/AtomicFile.h"

#include <QTreeWidget>

#include <filesystem>

// Saving the current list as a REGEDIT4 file. The file is replaced whole, so a
// failed export leaves neither a partial file nor a damaged earlier one.
namespace vellicor {

void MainWindow::N4Click() {
    ExportRegFile(ExportScope::Selected);
}

void MainWindow::N5Click() {
    ExportRegFile(ExportScope::All);
}

void MainWindow::ExportRegFile(ExportScope scope) {
    const std::vector<int> selected =
        scope == ExportScope::Selected ? selectedRows(ListView1) : std::vector<int>{};
    if (rowCount() == 0 || (scope == ExportScope::Selected && selected.empty()))
        return;

    SaveFileRequest request;
    request.defaultSuffix = QStringLiteral("reg");
    request.filter = QStringLiteral("注册表文件(*.reg)|*.reg");
    request.proposedName = regExportFileName_;
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = environment_.fileDialogs->saveFileName(request);
    if (!chosen)
        return;
    regExportFileName_ = *chosen;

    const std::string file = buildRegExportFile(selectedGame(), scope, CurrentGateways, rowCount(),
                                                selected, DefaultIndex);
    writeFileAtomically(std::filesystem::path(chosen->toStdU16String()), file);
}

} // namespace vellicor
