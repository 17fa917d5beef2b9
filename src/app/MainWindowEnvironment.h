#pragma once

#include "games/GameLauncher.h"
#include "platform/registry/PrefixLock.h"

#include <QRect>

#include <chrono>
#include <filesystem>

namespace vellicor {

class UserMessages;
class FileDialogs;
class FolderDialogs;

// What the main window takes from outside: where the registry lives at start and how
// it talks to the user. Tests hand in their own.
struct MainWindowEnvironment {
    // The prefix edited at start; from then on the window's registry owns the prefix edited.
    std::filesystem::path registryPrefix;
    UserMessages* messages = nullptr;
    FileDialogs* fileDialogs = nullptr;
    FolderDialogs* folderDialogs = nullptr;
    int screenWidth = 0;       // 0: the width of the screen the window opens on
    StartProgram startProgram; // empty: through Wine in the prefix, or the desktop's opener
    QRect screenArea;          // empty: the available area of the screen the window opens on
    // How long a write waits for the prefix while another program holds it.
    std::chrono::milliseconds lockWait = PrefixLock::kDefaultWait;
};

} // namespace vellicor
