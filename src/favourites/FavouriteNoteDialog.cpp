#include "favourites/FavouriteNoteDialog.h"

namespace vellicor {

FavouriteNoteDialog::FavouriteNoteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("IntrDlg"));
    setWindowTitle(QStringLiteral("修改说明和服务器类型"));
}

} // namespace vellicor
