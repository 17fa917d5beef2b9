#pragma once

#include <QObject>

#include <vector>

class QTreeView;

namespace vellicor {

// Keeps a report list's columns wide enough for what they show: each at least its form width,
// wider when a cell or the heading needs it, the last one filling the rest. A width the user
// drags is kept from then on.
class ColumnWidths : public QObject {
public:
    ColumnWidths(QTreeView* view, std::vector<int> minimumWidths);

    void fit();

private:
    void userResized(int column);

    QTreeView* view_;
    std::vector<int> minimumWidths_;
    std::vector<bool> dragged_;
    bool fitting_ = false;
};

} // namespace vellicor
