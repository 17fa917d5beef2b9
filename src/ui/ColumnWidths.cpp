/*
 * Keeps a tree view's columns fitted to what they show. The constructor makes the last column
 * stretch and calls fit on every model change that can alter contents. fit widens each other
 * column to the largest of its minimum, its contents and its heading. userResized marks a column
 * the user has resized, so fit leaves it alone from then on. fitting_ tells resizes made by fit
 * apart from user drags.
 */
#include "ui/ColumnWidths.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace vellicor {

ColumnWidths::ColumnWidths(QTreeView* view, std::vector<int> minimumWidths)
    : QObject(view), view_(view), minimumWidths_(std::move(minimumWidths)),
      dragged_(minimumWidths_.size(), false) {
    QHeaderView* header = view_->header();
    header->setStretchLastSection(true);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int) { userResized(column); });
    QAbstractItemModel* model = view_->model();
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &ColumnWidths::fit);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnWidths::fit);
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnWidths::fit);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnWidths::fit);
    fit();
}

// The last column stretches, so only the others are set.
void ColumnWidths::fit() {
    // Public in the base class; the tree's own measures the rows it shows.
    const QAbstractItemView* view = view_;
    // setColumnWidth raises sectionResized; while this flag is set, userResized ignores those
    // signals.
    fitting_ = true;
    // last is the stretched column; an empty minimum list gives -1, so the loop does not run.
    const int last = static_cast<int>(minimumWidths_.size()) - 1;
    for (int column = 0; column < last; ++column) {
        if (dragged_[static_cast<std::size_t>(column)])
            continue;
        // For example, a minimum of 120, contents needing 180 and a heading needing 60 give 180.
        const int wanted =
            std::max({minimumWidths_[static_cast<std::size_t>(column)],
                      view->sizeHintForColumn(column), view_->header()->sectionSizeHint(column)});
        // Setting only on a change avoids needless resize signals.
        if (view_->columnWidth(column) != wanted)
            view_->setColumnWidth(column, wanted);
    }
    fitting_ = false;
}

void ColumnWidths::userResized(int column) {
    const int last = static_cast<int>(minimumWidths_.size()) - 1;
    // Resizes made by fit itself, and resizes of the stretched last column, are not counted as
    // drags.
    if (fitting_ || column < 0 || column >= last)
        return;
    dragged_[static_cast<std::size_t>(column)] = true;
}

} // namespace vellicor
