#include "favourites/ServerTypesDialog.h"

namespace vellicor {

ServerTypesDialog::ServerTypesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ServerIntro"));
    setWindowTitle(QStringLiteral("服务器说明"));
}

} // namespace vellicor
