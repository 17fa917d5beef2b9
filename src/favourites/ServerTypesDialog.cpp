#include "favourites/ServerTypesDialog.h"

#include "ui/GbkText.h"
#include "ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace vellicor {

ServerTypesDialog::ServerTypesDialog(UserMessages& messages, const std::filesystem::path& file,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ServerIntro"));
    setWindowTitle(QStringLiteral("服务器说明"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    textBox = new QPlainTextEdit(this);
    textBox->setObjectName(QStringLiteral("Memo1"));
    textBox->setReadOnly(true);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("oxButton1"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(textBox);
    layout->addLayout(buttons);
    setFixedSize(460, 340);

    runGuarded(messages, [this, &file] { loadText(file); });
}

void ServerTypesDialog::loadText(const std::filesystem::path& file) {
    QStringList lines;
    for (const std::string& line : readServerIntroLines(file))
        lines << fromGbk(line);
    textBox->setPlainText(lines.join(QLatin1Char('\n')));
}

} // namespace vellicor
