#pragma once

#include <QDialog>

namespace vellicor {

// The window that explains the server types.
class ServerTypesDialog : public QDialog {
public:
    explicit ServerTypesDialog(QWidget* parent = nullptr);
};

} // namespace vellicor
