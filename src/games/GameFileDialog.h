#pragma once

#include "data/GatewayTables.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

class FileDialogs;
class Registry;
class UserMessages;

// The open-file dialog for a game's file. Like one dialog kept between uses, it remembers its
// folder and the file chosen last, and it opens in the folder the game recorded as installed.
// A chosen file is handed back as the GBK text of its Linux path; one GBK cannot hold is
// refused with a message and not handed back.
class GameFileDialog {
public:
    GameFileDialog(Registry& registry, FileDialogs& fileDialogs, UserMessages& messages);

    // For a start: in the install folder, offering the file chosen last again.
    std::optional<std::string> chooseToRun(GameKind game);
    // For a change: on the current file when it exists, else with no name in the install
    // folder.
    std::optional<std::string> chooseInstead(GameKind game, std::string_view currentGbk);

    static const QString kFilter;

private:
    void openInInstallFolder(GameKind game);
    std::optional<std::string> show();
    QString startFolder() const;

    Registry& registry_;
    FileDialogs& fileDialogs_;
    UserMessages& messages_;
    QString initialDirectory_;
    QString fileName_;
};

// A game file names something to start only when it names an existing file, not a folder.
bool namesExistingFile(std::string_view gameFileGbk);

} // namespace vellicor
