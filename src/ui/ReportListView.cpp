#include "ui/ReportListView.h"

#include <QHeaderView>
#include <QPalette>

namespace vellicor {

QTreeWidget* makeReportListView(const QString& objectName,
                                const std::vector<std::pair<QString, int>>& columns,
                                QWidget* parent) {
    auto* view = new QTreeWidget(parent);
    view->setObjectName(objectName);
    view->setColumnCount(static_cast<int>(columns.size()));
    QStringList headings;
    for (const auto& column : columns)
        headings << column.first;
    view->setHeaderLabels(headings);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        view->setColumnWidth(i, columns[static_cast<std::size_t>(i)].second);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->header()->setSectionsClickable(false);
    view->header()->setSectionsMovable(false);
    view->header()->setStretchLastSection(false);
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

void setMultiSelect(QTreeWidget* view, bool on) {
    view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
}

bool multiSelect(const QTreeWidget* view) {
    return view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

std::vector<int> selectedRows(const QTreeWidget* view) {
    std::vector<int> rows;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (view->topLevelItem(i)->isSelected())
            rows.push_back(i);
    return rows;
}

int firstSelectedRow(const QTreeWidget* view) {
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (view->topLevelItem(i)->isSelected())
            return i;
    return -1;
}

} // namespace vellicor
