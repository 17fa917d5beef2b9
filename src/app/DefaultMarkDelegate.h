#pragma once

#include <QString>
#include <QStyledItemDelegate>

namespace vellicor {

// The mark after the default gateway's name.
QString defaultMark();

// Draws the name column so that the default mark stays in sight: a name too long for the
// column is elided before the mark, not the mark itself.
class DefaultMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The text drawn for index in option's cell.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

} // namespace vellicor
