#pragma once

#include <QString>
#include <QToolButton>

class QMenu;

namespace vellicor {

enum class PictureButtonKind {
    Command, // runs its handler
    Menu,    // opens its menu
    Combo    // main part runs the handler, the arrow opens the menu
};

// A toolbar button with a picture above its caption.
class PictureButton : public QToolButton {
public:
    PictureButton(const QString& objectName, const QString& caption, const QString& hint,
                  QWidget* parent);
    void setKind(PictureButtonKind kind, QMenu* menu = nullptr);
    PictureButtonKind kind() const { return kind_; }

private:
    PictureButtonKind kind_ = PictureButtonKind::Command;
};

} // namespace vellicor
