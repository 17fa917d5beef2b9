#pragma once

#include <QString>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace vellicor {

// A report-style list: whole rows, read-only cells, fixed column order,
// selection kept visible without focus.
QTreeWidget* makeReportListView(const QString& objectName,
                                const std::vector<std::pair<QString, int>>& columns,
                                QWidget* parent);

void setMultiSelect(QTreeWidget* view, bool on);
bool multiSelect(const QTreeWidget* view);

// Row indices of the selected rows, ascending.
std::vector<int> selectedRows(const QTreeWidget* view);
int firstSelectedRow(const QTreeWidget* view); // -1 when none

} // namespace vellicor
