#include "app/ApplicationForms.h"

namespace vellicor {

ApplicationForms::ApplicationForms(const MainWindowEnvironment& environment)
    : mainWindow(std::make_unique<MainWindow>(environment)), environment_(environment),
      serverTypesText_(readServerTypesText(*environment.messages)) {
    mainWindow->setDialogs({[this]() -> GatewayEntryDialog& { return entryDialog(); },
                            [this]() -> AboutDialog& { return aboutDialog(); },
                            [this]() -> FavouriteNoteDialog& { return favouriteNoteDialog(); },
                            [this]() -> ServerTypesDialog& { return serverTypesDialog(); },
                            [this]() -> SettingsDialog& { return settingsDialog(); }});
}

// The main window goes first, so it writes its settings while the dialogs still exist.
ApplicationForms::~ApplicationForms() {
    mainWindow.reset();
}

GatewayEntryDialog& ApplicationForms::entryDialog() {
    if (!entryDialog_)
        entryDialog_ = std::make_unique<GatewayEntryDialog>(*environment_.messages);
    return *entryDialog_;
}

AboutDialog& ApplicationForms::aboutDialog() {
    if (!aboutDialog_)
        aboutDialog_ = std::make_unique<AboutDialog>();
    return *aboutDialog_;
}

FavouriteNoteDialog& ApplicationForms::favouriteNoteDialog() {
    if (!favouriteNoteDialog_) {
        favouriteNoteDialog_ = std::make_unique<FavouriteNoteDialog>(*environment_.messages);
        favouriteNoteDialog_->setServerTypesDialog(
            [this]() -> QDialog& { return serverTypesDialog(); });
    }
    return *favouriteNoteDialog_;
}

ServerTypesDialog& ApplicationForms::serverTypesDialog() {
    if (!serverTypesDialog_)
        serverTypesDialog_ = std::make_unique<ServerTypesDialog>(serverTypesText_);
    return *serverTypesDialog_;
}

SettingsDialog& ApplicationForms::settingsDialog() {
    if (!settingsDialog_)
        settingsDialog_ = std::make_unique<SettingsDialog>(
            mainWindow->registry(), *environment_.messages, *environment_.fileDialogs);
    return *settingsDialog_;
}

} // namespace vellicor
