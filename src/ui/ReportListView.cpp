/*
 * Builds and queries the report-style lists. makeReportListView sets up a QTreeView over a model
 * as a flat, read-only, whole-row list. It attaches a ColumnWidths owned by the view and starts
 * the view in multi-select. The other functions switch or read the selection mode and list the
 * selected rows.
 */
#include "ui/ReportListView.h"

#include "ui/ColumnWidths.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPalette>

namespace vellicor {

QTreeView* makeReportListView(const QString& objectName, QAbstractItemModel* model,
                              const std::vector<int>& columnWidths, QWidget* parent) {
    auto* view = new QTreeView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    // The model is a flat table, so there is no root decoration or expanding.
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view emits customContextMenuRequested, leaving the menu to its owner.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Headings can't be clicked or moved, so column indices such as the result column stay fixed.
    view->header()->setSectionsClickable(false);
    view->header()->setSectionsMovable(false);
    // Parented to the view, so it is destroyed with it; it must come after setModel because its
    // constructor connects to the model's signals.
    new ColumnWidths(view, columnWidths);
    // Keep the selection as visible without focus as with it.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(palette);
    setMultiSelect(view, true);
    return view;
}

void setMultiSelect(QTreeView* view, bool on) {
    view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

bool multiSelect(const QTreeView* view) {
    return view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

std::vector<int> selectedRows(const QTreeView* view) {
    std::vector<int> rows;
    const QItemSelectionModel* selection = view->selectionModel();
    // A view without a model gives no rows; the loop also gives none when there is no selection
    // model.
    const int count = view->model() ? view->model()->rowCount() : 0;
    for (int row = 0; selection && row < count; ++row)
        if (selection->isRowSelected(row, QModelIndex()))
            rows.push_back(row);
    return rows;
}

int firstSelectedRow(const QTreeView* view) {
    const std::vector<int> rows = selectedRows(view);
    // Ascending order makes the front the topmost selected row.
    return rows.empty() ? -1 : rows.front();
}

} // namespace vellicor
