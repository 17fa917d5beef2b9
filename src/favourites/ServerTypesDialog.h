#pragma once

#include "data/ServerIntroFile.h"

#include <QDialog>
#include <QString>

#include <filesystem>

class QPlainTextEdit;
class QPushButton;

namespace vellicor {

class UserMessages;

// The explanation file's lines, read once when the program starts; a file that cannot be read
// is reported in the standard error box and gives an empty text.
QString readServerTypesText(UserMessages& messages,
                            const std::filesystem::path& file = serverIntroFilePath());

// The window that explains the server types, showing the text read at start.
class ServerTypesDialog : public QDialog {
public:
    explicit ServerTypesDialog(const QString& text, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    QPlainTextEdit* textBox = nullptr; // Memo1
    QPushButton* okButton = nullptr;   // oxButton1
};

} // namespace vellicor
