/*
 * Asks the user for a file name, builds the REGEDIT4 text for either the whole current list or
 * only its selected rows, and writes it as one whole-file replacement. The chosen name is kept and
 * proposed again by the next save dialog.
 */
#include "editing/RegFileExport.h"

#include "data/CurrentList.h"
#include "editing/EditingView.h"
#include "platform/files/AtomicFile.h"
#include "ui/FileDialogs.h"
#include "ui/QtPaths.h"

#include <filesystem>

namespace vellicor {

RegFileExport::RegFileExport(const CurrentList& list, const EditingView& view,
                             FileDialogs& fileDialogs)
    : list_(list), view_(view), fileDialogs_(fileDialogs) {}

void RegFileExport::exportToRegFile(ExportScope scope) {
    const std::vector<int> selected =
        scope == ExportScope::Selected ? view_.selectedRows() : std::vector<int>{};
    // An empty list, or the Selected scope with no rows selected, returns before any dialog opens.
    if (list_.isEmpty() || (scope == ExportScope::Selected && selected.empty()))
        return;

    SaveFileRequest request;
    request.kind = QString::fromLatin1(kRegistryFileKind);
    request.defaultSuffix = QStringLiteral("reg");
    request.filter = QStringLiteral("注册表文件(*.reg)|*.reg");
    request.proposedName = fileName_;
    request.confirmOverwrite = true;
    const std::optional<QString> chosen = fileDialogs_.saveFileName(request);
    if (!chosen)
        return;
    // The name is stored only once the user picks one, so cancelling keeps the earlier proposal.
    fileName_ = *chosen;

    const std::string file = buildRegExportFile(list_.game(), scope, list_.records(), list_.count(),
                                                selected, list_.defaultIndex());
    writeFileAtomically(pathFromQt(*chosen), file, ForeignLink::Replace);
}

} // namespace vellicor
