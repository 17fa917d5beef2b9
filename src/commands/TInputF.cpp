/*
 * Creates an empty dialog named InputF that carries the gateway entry title.
 */
#include "commands/TInputF.h"

namespace vellicor {

TInputF::TInputF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InputF"));
    setWindowTitle(QStringLiteral("输入Gateway"));
}

} // namespace vellicor
