/*
 * Creates an empty dialog named ServerIntro that carries the server description title.
 */
#include "commands/TServerIntro.h"

namespace vellicor {

TServerIntro::TServerIntro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ServerIntro"));
    setWindowTitle(QStringLiteral("服务器说明"));
}

} // namespace vellicor
