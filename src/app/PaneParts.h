#pragma once

#include "app/PictureButton.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QLabel;
class QMenu;
class QScrollArea;
class QTabBar;
class QTreeView;
class QWidget;

// The parts both panes of the main window are made of.
namespace vellicor {

QTabBar* makeBottomTabs(const QString& objectName, const QStringList& captions, QWidget* parent);
// A toolbar that scrolls sideways when the pane is too narrow for its buttons.
QScrollArea* makeScroller(const QString& objectName, QWidget* panel, QWidget* parent);
QLabel* makePaneLabel(const QString& objectName, const QString& caption, QWidget* parent);
// A pane, top to bottom: toolbar, label, list (taking the room left), tabs.
void stackPane(QWidget* pane, std::initializer_list<QWidget*> parts);

// One picture button of a toolbar; "||" in the caption breaks it into two lines.
struct ToolButtonRow {
    PictureButton** button;
    int number; // ButtonN
    const char* caption;
    const char* hint;
    PictureButtonKind kind;
    QMenu* menu;
    int picture; // -1: none
};
// Lays the buttons out left to right on the panel.
void addToolButtons(QWidget* panel, const std::vector<ToolButtonRow>& rows);

// A list's menu also carries its shortcuts, so only the shown menu's keys act.
void switchListMenu(QTreeView* list, QMenu*& shown, QMenu* next);

} // namespace vellicor
