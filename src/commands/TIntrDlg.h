#pragma once

#include <QDialog>

namespace vellicor {

// Description and server type of favourites.
class TIntrDlg : public QDialog {
public:
    explicit TIntrDlg(QWidget* parent = nullptr);
};

} // namespace vellicor
