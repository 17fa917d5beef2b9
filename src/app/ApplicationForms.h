#pragma once

#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "editing/GatewayEntryDialog.h"
#include "favourites/FavouriteNoteDialog.h"
#include "favourites/ServerTypesDialog.h"
#include "games/SettingsDialog.h"

#include <memory>

namespace vellicor {

// All forms of the program, alive for the whole run. The main form comes
// first; the dialogs follow in a fixed order and are shown modally.
struct ApplicationForms {
    explicit ApplicationForms(const MainWindowEnvironment& environment);
    ~ApplicationForms();

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<GatewayEntryDialog> entryDialog;
    std::unique_ptr<AboutDialog> aboutDialog;
    std::unique_ptr<FavouriteNoteDialog> favouriteNoteDialog;
    std::unique_ptr<ServerTypesDialog> serverTypesDialog;
    std::unique_ptr<SettingsDialog> settingsDialog;
};

} // namespace vellicor
