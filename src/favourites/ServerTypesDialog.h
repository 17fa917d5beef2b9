#pragma once

#include "data/ServerIntroFile.h"

#include <QDialog>

#include <filesystem>

class QPlainTextEdit;
class QPushButton;

namespace vellicor {

class UserMessages;

// The window that explains the server types. It reads the explanation file once, when it is
// created; a file that cannot be read is reported in the standard error box and the window
// shows an empty text.
class ServerTypesDialog : public QDialog {
public:
    explicit ServerTypesDialog(UserMessages& messages,
                               const std::filesystem::path& file = serverIntroFilePath(),
                               QWidget* parent = nullptr);

    // Replaces the text by the file's lines. Throws std::runtime_error naming the file.
    void loadText(const std::filesystem::path& file);

    // Controls, named as the form names them.
    QPlainTextEdit* textBox = nullptr; // Memo1
    QPushButton* okButton = nullptr;   // oxButton1
};

} // namespace vellicor
