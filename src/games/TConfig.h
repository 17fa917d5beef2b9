#pragma once

#include <QDialog>

namespace vellicor {

// The settings dialog.
class TConfig : public QDialog {
public:
    explicit TConfig(QWidget* parent = nullptr);
};

} // namespace vellicor
