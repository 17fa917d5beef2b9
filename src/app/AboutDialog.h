/*
 * Declares the About dialog, built entirely in its constructor.
 */
#pragma once

#include <QDialog>

namespace vellicor {

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace vellicor
