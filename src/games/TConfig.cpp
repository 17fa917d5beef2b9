/*
 * Gives a bare dialog the form name and title the settings dialog uses.
 */
#include "games/TConfig.h"

namespace vellicor {

TConfig::TConfig(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("设置"));
}

} // namespace vellicor
