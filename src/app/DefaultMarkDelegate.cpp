#include "app/DefaultMarkDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace vellicor {

namespace {

const QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// The width the style gives the text of an item: its text rectangle less a margin each side.
int textWidth(const QStyleOptionViewItem& option) {
    const QStyle* style = styleOf(option);
    const QRect rect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return rect.width() - 2 * margin;
}

} // namespace

QString defaultMark() {
    return QStringLiteral("(默认)");
}

QString DefaultMarkDelegate::shownText(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString mark = defaultMark();
    const QFontMetrics metrics(item.font);
    const int width = textWidth(item);
    if (!item.text.endsWith(mark) || metrics.horizontalAdvance(item.text) <= width)
        return item.text;
    const QString name = item.text.chopped(mark.size());
    return metrics.elidedText(name, Qt::ElideRight, width - metrics.horizontalAdvance(mark)) + mark;
}

void DefaultMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    item.text = shownText(option, index);
    styleOf(item)->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

} // namespace vellicor
