#include "app/AboutDialog.h"

#include "app/Pictures.h"
#include "data/ProgramVersion.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellicor {

namespace {
QLabel* namedLabel(const char* objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // Shows only a close button in the title bar, with a fixed-size hint.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    auto* picture = namedLabel("ProgramIcon", QString(), panel);
    picture->setPixmap(programPicture(64));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(namedLabel("ProductName", QStringLiteral("Vellicor"), panel), 0, 1);
    grid->addWidget(namedLabel("Version",
                               QStringLiteral("版本: ") + QString::fromLatin1(kProgramVersion),
                               panel),
                    1, 1);
    grid->addWidget(namedLabel("Copyright", QStringLiteral("Vellicor 开发组"), panel), 2, 0, 1, 2);
    grid->addWidget(namedLabel("Comments", QStringLiteral("献给所有Battle.net玩家"), panel), 3, 0,
                    1, 2);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Makes Enter press OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Keeps the dialog at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vellicor
