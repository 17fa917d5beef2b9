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

// Where the style puts the text of an item: its text rectangle less a margin each side.
QRect textRectOf(const QStyleOptionViewItem& option) {
    const QStyle* style = styleOf(option);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget)
        .adjusted(margin, 0, -margin, 0);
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
    const int width = textRectOf(item).width();
    if (!item.text.endsWith(mark) || metrics.horizontalAdvance(item.text) <= width)
        return item.text;
    // Name and mark together may take more than apart (the brackets take the mark's font), so
    // the name gives way until the whole fits.
    const QString name = item.text.chopped(mark.size());
    int nameWidth = width - metrics.horizontalAdvance(mark);
    QString shown = metrics.elidedText(name, Qt::ElideRight, nameWidth) + mark;
    for (int over = metrics.horizontalAdvance(shown) - width; over > 0 && nameWidth > 0;
         over = metrics.horizontalAdvance(shown) - width) {
        nameWidth -= over;
        shown = metrics.elidedText(name, Qt::ElideRight, nameWidth) + mark;
    }
    return shown;
}

// The style draws the cell without its text, then the text as computed, so that the style's
// own eliding never cuts the mark.
void DefaultMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = shownText(option, index);
    const QStyle* style = styleOf(item);
    if (text == item.text) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        return;
    }
    const QRect textRect = textRectOf(item);
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    // A glyph drawn a pixel wider than measured goes into the cell's margin, not cut off.
    painter->drawText(
        textRect, static_cast<int>(item.displayAlignment) | Qt::TextSingleLine | Qt::TextDontClip,
        text);
    painter->restore();
}

} // namespace vellicor
