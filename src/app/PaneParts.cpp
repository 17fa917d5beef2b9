/*
 * Builds the widgets both panes share: bottom tabs, a toolbar panel inside a sideways scroller, a
 * caption label, the vertical stack that holds them, and the picture buttons of a toolbar.
 * switchListMenu moves the keyboard shortcuts of a list's shown context menu onto the list itself,
 * using shortcutActions to collect them from nested submenus.
 */
#include "app/PaneParts.h"

#include "app/Pictures.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace vellicor {

namespace {

// Fixed scroller height; the toolbar panel is resized to fit inside it, and the sideways scroll
// bar appears within this height when needed.
constexpr int kToolBarHeight = 66;
constexpr int kLabelHeight = 24;

// Every action that has a shortcut, in a menu and its submenus.
QList<QAction*> shortcutActions(QMenu* menu) {
    QList<QAction*> found;
    if (!menu)
        return found;
    for (QAction* action : menu->actions()) {
        // Submenus are searched in depth; the action that opens a submenu is never collected
        // itself.
        if (action->menu())
            found += shortcutActions(action->menu());
        else if (!action->shortcut().isEmpty())
            found << action;
    }
    return found;
}

} // namespace

QTabBar* makeBottomTabs(const QString& objectName, const QStringList& captions, QWidget* parent) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(objectName);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    for (const QString& caption : captions)
        tabs->addTab(caption);
    return tabs;
}

QScrollArea* makeScroller(const QString& objectName, QWidget* panel, QWidget* parent) {
    auto* scroller = new QScrollArea(parent);
    scroller->setObjectName(objectName);
    scroller->setFixedHeight(kToolBarHeight);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setWidgetResizable(true);
    scroller->setWidget(panel);
    return scroller;
}

QLabel* makePaneLabel(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    label->setFixedHeight(kLabelHeight);
    label->setIndent(4);
    return label;
}

void stackPane(QWidget* pane, std::initializer_list<QWidget*> parts) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);
    for (QWidget* part : parts)
        layout->addWidget(part, qobject_cast<QTreeView*>(part) ? 1 : 0);
}

// The game button takes the large game picture and a thin divider after it.
void addToolButtons(QWidget* panel, const std::vector<ToolButtonRow>& rows) {
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    for (const ToolButtonRow& row : rows) {
        QString caption = QString::fromUtf8(row.caption);
        // Every "||" is replaced, so "A||B||C" would give three lines.
        caption.replace(QStringLiteral("||"), QStringLiteral("\n"));
        // The object name comes from the number, so number 3 gives "Button3"; the button is also
        // written through row.button so its owner can connect it later.
        auto* button = new PictureButton(QStringLiteral("Button%1").arg(row.number), caption,
                                         QString::fromUtf8(row.hint), panel);
        *row.button = button;
        button->setKind(row.kind, row.menu);
        if (row.picture >= 0)
            button->setIcon(buttonIcon(row.picture));
        layout->addWidget(button);
        // Row 0's icon size overrides the 24-pixel default PictureButton sets; buttonIcon holds a
        // 32-pixel drawing for it.
        if (row.number == 0) {
            button->setIconSize(QSize(32, 32));
            auto* divider = new QFrame(panel);
            divider->setObjectName(QStringLiteral("Divider1"));
            divider->setFrameShape(QFrame::VLine);
            divider->setFrameShadow(QFrame::Sunken);
            layout->addWidget(divider);
        }
    }
    // The trailing stretch keeps the buttons packed at the left when the panel is wider than they
    // need.
    layout->addStretch(1);
}

void switchListMenu(QTreeView* list, QMenu*& shown, QMenu* next) {
    if (shown == next)
        return;
    // The old menu's keys leave the list first, so two menus never answer the same key at once; a
    // null menu on either side yields no actions.
    for (QAction* old : shortcutActions(shown))
        list->removeAction(old);
    shown = next;
    list->addActions(shortcutActions(next));
}

} // namespace vellicor
