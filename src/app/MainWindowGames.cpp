#include "app/MainWindow.h"

#include "games/GameLauncher.h"
#include "platform/launch/ProgramStarter.h"

namespace vellicor {

StartProgram MainWindow::startProgram() const {
    if (environment_.startProgram)
        return environment_.startProgram;
    return [starter = ProgramStarter(environment_.registryPrefix)](
               const std::filesystem::path& file) { return starter.start(file); };
}

} // namespace vellicor
