#pragma once

#include <QDialog>

namespace vellicor {

// Description and server type of favourites.
class FavouriteNoteDialog : public QDialog {
public:
    explicit FavouriteNoteDialog(QWidget* parent = nullptr);
};

} // namespace vellicor
