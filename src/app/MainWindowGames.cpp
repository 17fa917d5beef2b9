/*
 * Supplies how a game file is started: the environment's StartProgram when one was given,
 * otherwise a ProgramStarter made for the file's prefix.
 */
#include "app/MainWindow.h"

#include "games/GameLauncher.h"
#include "platform/launch/ProgramStarter.h"

namespace vellicor {

StartProgram MainWindow::startProgram() const {
    if (environment_.startProgram)
        return environment_.startProgram;
    return [](const std::filesystem::path& prefix, const std::filesystem::path& file) {
        return ProgramStarter(prefix).start(file);
    };
}

} // namespace vellicor
