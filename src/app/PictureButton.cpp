/*
 * Sets up a toolbar button with its picture above the caption. setKind chooses how a press
 * behaves: a plain command, a menu on any press, or a split button whose arrow opens the menu.
 */
#include "app/PictureButton.h"

#include <QMenu>

namespace vellicor {

PictureButton::PictureButton(const QString& objectName, const QString& caption, const QString& hint,
                             QWidget* parent)
    : QToolButton(parent) {
    setObjectName(objectName);
    setText(caption);
    setToolTip(hint);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    // The 24-pixel default; addToolButtons enlarges the game button to 32.
    setIconSize(QSize(24, 24));
    setMinimumWidth(40);
}

void PictureButton::setKind(PictureButtonKind kind, QMenu* menu) {
    kind_ = kind;
    switch (kind) {
    case PictureButtonKind::Command:
        // A command button drops any menu it had, so switching back from Menu or Combo leaves no
        // arrow.
        setMenu(nullptr);
        setPopupMode(QToolButton::DelayedPopup);
        break;
    case PictureButtonKind::Menu:
        setMenu(menu);
        setPopupMode(QToolButton::InstantPopup);
        break;
    case PictureButtonKind::Combo:
        setMenu(menu);
        setPopupMode(QToolButton::MenuButtonPopup);
        break;
    }
}

} // namespace vellicor
