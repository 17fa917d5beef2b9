#pragma once

#include <QDialog>

namespace vellicor {

// The entry dialog for a gateway's name, time zone and address.
class TInputF : public QDialog {
public:
    explicit TInputF(QWidget* parent = nullptr);
};

} // namespace vellicor
