#pragma once

#include <QWidget>

class QLineEdit;

namespace vellicor {

// Arrow buttons that step the whole number in a text box (its buddy) within a
// range, without wrapping. The buddy's text stays free text: a step starts
// from the number it shows, or from the last position when it shows none.
class UpDown : public QWidget {
public:
    UpDown(QLineEdit* buddy, int minimum, int maximum, int position, QWidget* parent);

    int position() const { return position_; }
    // Clamped to the range; the buddy shows the new position.
    void setPosition(int value);
    void stepBy(int steps);
    // Takes the number the buddy shows, clamped to the range, as the position; keeps the
    // position when the buddy shows no number. The buddy's text stays as typed.
    void followBuddy();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int startOfStep() const;

    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int position_;
};

} // namespace vellicor
