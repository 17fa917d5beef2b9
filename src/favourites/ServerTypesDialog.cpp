/*
 * Reads the server-type explanation text and shows it in a fixed-size, read-only window with one
 * OK button.
 */
#include "favourites/ServerTypesDialog.h"

#include "ui/GbkText.h"
#include "ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace vellicor {

QString readServerTypesText(UserMessages& messages, const std::filesystem::path& file) {
    QStringList lines;
    // readServerIntroLines returns all its lines before the loop starts. When it throws,
    // runGuarded reports the error and the list stays empty, giving an empty text.
    runGuarded(messages, [&lines, &file] {
        for (const std::string& line : readServerIntroLines(file))
            lines << fromGbk(line);
    });
    // Lines from the GBK file are converted one by one and joined with newlines for the text box.
    return lines.join(QLatin1Char('\n'));
}

ServerTypesDialog::ServerTypesDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ServerIntro"));
    setWindowTitle(QStringLiteral("服务器说明"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    textBox = new QPlainTextEdit(this);
    textBox->setObjectName(QStringLiteral("Memo1"));
    textBox->setReadOnly(true);
    // The vertical scroll bar stays visible and lines wrap at the box's width, so long
    // explanations scroll instead of widening the window.
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox->setPlainText(text);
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
}

} // namespace vellicor
