#pragma once

#include <QString>
#include <QTreeView>

#include <vector>

class QAbstractItemModel;

namespace vellicor {

// A report-style list over a table model: whole rows, read-only cells, fixed column order,
// columns at least the given widths and as wide as their contents (ColumnWidths), selection
// kept visible without focus.
QTreeView* makeReportListView(const QString& objectName, QAbstractItemModel* model,
                              const std::vector<int>& columnWidths, QWidget* parent);

void setMultiSelect(QTreeView* view, bool on);
bool multiSelect(const QTreeView* view);

// Row indices of the selected rows, ascending.
std::vector<int> selectedRows(const QTreeView* view);
int firstSelectedRow(const QTreeView* view); // -1 when none

} // namespace vellicor
