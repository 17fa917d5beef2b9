#pragma once

#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "editing/GatewayEntryDialog.h"
#include "favourites/FavouriteNoteDialog.h"
#include "favourites/ServerTypesDialog.h"
#include "games/SettingsDialog.h"

#include <QString>

#include <memory>

namespace vellicor {

// All forms of the program. The main form comes first and lives for the whole run; each
// dialog is made when it is first needed, kept from then on and shown modally. The only
// dialog that reads anything when made, the server types window, has its text read at start
// after the main form, as if it were made there.
class ApplicationForms {
public:
    explicit ApplicationForms(const MainWindowEnvironment& environment);
    ~ApplicationForms();

    GatewayEntryDialog& entryDialog();
    AboutDialog& aboutDialog();
    FavouriteNoteDialog& favouriteNoteDialog();
    ServerTypesDialog& serverTypesDialog();
    SettingsDialog& settingsDialog();

    std::unique_ptr<MainWindow> mainWindow;

private:
    MainWindowEnvironment environment_;
    QString serverTypesText_;
    std::unique_ptr<GatewayEntryDialog> entryDialog_;
    std::unique_ptr<AboutDialog> aboutDialog_;
    std::unique_ptr<FavouriteNoteDialog> favouriteNoteDialog_;
    std::unique_ptr<ServerTypesDialog> serverTypesDialog_;
    std::unique_ptr<SettingsDialog> settingsDialog_;
};

} // namespace vellicor
