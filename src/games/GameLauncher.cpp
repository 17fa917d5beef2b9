/*
 * Runs or replaces a game's file. It asks GameFileDialog only when needed, stores the choice in
 * the shared GameFiles slot, and starts the file through the injected StartProgram.
 */
#include "games/GameLauncher.h"

#include "platform/registry/Registry.h"
#include "platform/wine/GbkPath.h"
#include "ui/UserMessages.h"

#include <utility>

namespace vellicor {

GameLauncher::GameLauncher(GameFiles& gameFiles, Registry& registry, FileDialogs& fileDialogs,
                           UserMessages& messages, StartProgram startProgram)
    : gameFiles_(gameFiles), registry_(registry), dialog_(registry, fileDialogs, messages),
      messages_(messages), startProgram_(std::move(startProgram)) {}

void GameLauncher::runGame(GameKind game) {
    // A reference to the slot, so a chosen file stays in gameFiles_ for later runs and for the
    // save at exit.
    std::string& file = gameFiles_[static_cast<std::size_t>(game)];
    if (!namesExistingFile(file)) {
        const std::optional<std::string> chosen = dialog_.chooseToRun(game);
        // Cancelling the dialog starts nothing.
        if (!chosen)
            return;
        file = *chosen;
    }
    start(game);
}

void GameLauncher::changeGameFile(GameKind game) {
    std::string& file = gameFiles_[static_cast<std::size_t>(game)];
    if (const std::optional<std::string> chosen = dialog_.chooseInstead(game, file))
        file = *chosen;
}

// A start that fails says why (no Wine, a file gone meanwhile) rather than doing nothing.
void GameLauncher::start(GameKind game) {
    const StartResult result = startProgram_(
        registry_.prefixDir(), pathFromGbk(gameFiles_[static_cast<std::size_t>(game)]));
    if (!result.started)
        messages_.tell(QString::fromStdString(result.message), QStringLiteral("运行游戏"));
}

} // namespace vellicor
