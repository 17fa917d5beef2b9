/*
 * Steps a whole number shown in a line edit, using two arrow buttons and the Up and Down keys.
 * Each step reads the number the buddy shows, or keeps position_ when it shows none. It then
 * clamps start plus steps into the range and writes the result back to the buddy. The widget
 * filters the buddy's key presses to catch the arrow keys.
 */
#include "ui/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vellicor {

namespace {

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding a button keeps stepping.
    button->setAutoRepeat(true);
    // NoFocus leaves keyboard focus in the buddy when an arrow is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}

} // namespace

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), position_(position) {
    auto* up = makeArrow(Qt::UpArrow, this);
    auto* down = makeArrow(Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    // The pair of arrows is as tall as the buddy beside it.
    setFixedHeight(buddy_->sizeHint().height());
    connect(up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    buddy_->installEventFilter(this);
    // Clamps the given position and writes it into the buddy, replacing any text there.
    setPosition(position);
}

void UpDown::setPosition(int value) {
    position_ = std::clamp(value, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

void UpDown::stepBy(int steps) {
    // Range 0..10, buddy showing "12", step +1: the start clamps to 10 and 11 clamps to 10; with
    // "abc" shown and position 3, step -1 gives 2.
    setPosition(startOfStep() + steps);
}

void UpDown::followBuddy() {
    position_ = startOfStep();
}

int UpDown::startOfStep() const {
    bool isNumber = false;
    const int shown = buddy_->text().trimmed().toInt(&isNumber);
    // Surrounding spaces are ignored, so " 7 " counts as 7.
    return isNumber ? std::clamp(shown, minimum_, maximum_) : position_;
}

// The arrow keys in the buddy step as the buttons do.
bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only while enabled; a disabled control leaves the keys to the buddy.
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key so the line edit does not also handle it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vellicor
