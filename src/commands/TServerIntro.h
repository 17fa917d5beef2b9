#pragma once

#include <QDialog>

namespace vellicor {

// The window that explains the server types.
class TServerIntro : public QDialog {
public:
    explicit TServerIntro(QWidget* parent = nullptr);
};

} // namespace vellicor
