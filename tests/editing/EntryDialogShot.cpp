// Shows the entry dialog in both modes and saves each as a PNG, to look at
// the form as the user sees it: entry_dialog_shot <output folder>
#include "app/ProgramLook.h"
#include "app/QtUserMessages.h"
#include "editing/GatewayEntryDialog.h"
#include "platform/text/Gbk.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

using vellicor::GatewayEntryDialog;

namespace {

void save(GatewayEntryDialog& dialog, const QString& file) {
    dialog.show();
    QApplication::processEvents();
    dialog.grab().save(file);
    dialog.hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vellicor::applyProgramLook();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    vellicor::QtUserMessages messages;
    GatewayEntryDialog dialog(messages);
    dialog.load(QStringLiteral("添加Gateway"), GatewayEntryDialog::Mode::SingleEntry,
                {vellicor::utf8ToGbk("上海电信对战平台"), "8", "bnet.example.cn"});
    save(dialog, out.filePath(QStringLiteral("entry-dialog.png")));

    dialog.load(QStringLiteral("修改Gateway"), GatewayEntryDialog::Mode::TimeZoneOnly,
                {{}, "-9", {}});
    save(dialog, out.filePath(QStringLiteral("entry-dialog-time-zone-only.png")));
    return 0;
}
