#pragma once

#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "commands/FavouriteNoteDialog.h"
#include "commands/GatewayEntryDialog.h"
#include "commands/ServerTypesDialog.h"
#include "games/SettingsDialog.h"

#include <memory>

namespace vellicor {

// All forms of the program, alive for the whole run. The main form comes
// first; the dialogs follow in a fixed order and are shown modally.
struct ApplicationForms {
    explicit ApplicationForms(const MainWindowEnvironment& environment);
    ~ApplicationForms();

    std::unique_ptr<MainWindow> Main;
    std::unique_ptr<GatewayEntryDialog> InputF;
    std::unique_ptr<AboutDialog> AboutBox;
    std::unique_ptr<FavouriteNoteDialog> IntrDlg;
    std::unique_ptr<ServerTypesDialog> ServerIntro;
    std::unique_ptr<SettingsDialog> Config;
};

} // namespace vellicor
