#pragma once

#include <QDialog>

namespace vellicor {

// The settings dialog.
class SettingsDialog : public QDialog {
public:
    explicit SettingsDialog(QWidget* parent = nullptr);
};

} // namespace vellicor
