/*
 * Creates an empty dialog named IntrDlg whose title is about changing descriptions and server
 * types.
 */
#include "commands/TIntrDlg.h"

namespace vellicor {

TIntrDlg::TIntrDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("IntrDlg"));
    setWindowTitle(QStringLiteral("修改说明和服务器类型"));
}

} // namespace vellicor
