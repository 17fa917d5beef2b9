#pragma once

#include "games/GameFileDialog.h"
#include "games/SettingsValues.h"
#include "platform/launch/ProgramStarter.h"

#include <filesystem>
#include <functional>

namespace vellicor {

class FileDialogs;
class Registry;
class UserMessages;

// Starts a file as the shell would open it, in the Wine prefix given.
using StartProgram = std::function<StartResult(const std::filesystem::path& prefix,
                                               const std::filesystem::path& file)>;

// The main window's run and change commands for the selected game's file. Only the files in
// memory change; the window writes them at exit. A game starts in the prefix the registry
// edits at that moment.
class GameLauncher {
public:
    GameLauncher(GameFiles& gameFiles, Registry& registry, FileDialogs& fileDialogs,
                 UserMessages& messages, StartProgram startProgram);

    // Starts the game's file; without one, the file chosen in the dialog is kept and started.
    void runGame(GameKind game);
    // Lets the user choose another file for the game; starts nothing.
    void changeGameFile(GameKind game);

private:
    void start(GameKind game);

    GameFiles& gameFiles_;
    Registry& registry_;
    GameFileDialog dialog_;
    UserMessages& messages_;
    StartProgram startProgram_;
};

} // namespace vellicor
