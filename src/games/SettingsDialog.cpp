#include "games/SettingsDialog.h"

namespace vellicor {

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("设置"));
}

} // namespace vellicor
