/*
 * Declares the program's About dialog as a plain QDialog subclass.
 */
#pragma once

#include <QDialog>

namespace vellicor {

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

} // namespace vellicor
