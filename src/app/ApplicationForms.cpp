/*
 * Builds the main window from the environment and one dialog of each kind, giving the dialogs the
 * environment's message and file-dialog services. It then hands the main window plain pointers to
 * the dialogs, which these forms go on owning. The settings dialog is built on the main window's
 * registry.
 */
#include "app/ApplicationForms.h"

namespace vellicor {

ApplicationForms::ApplicationForms(const MainWindowEnvironment& environment)
    : mainWindow(std::make_unique<MainWindow>(environment)),
      entryDialog(std::make_unique<GatewayEntryDialog>(*environment.messages)),
      aboutDialog(std::make_unique<AboutDialog>()),
      favouriteNoteDialog(std::make_unique<FavouriteNoteDialog>(*environment.messages)),
      serverTypesDialog(std::make_unique<ServerTypesDialog>(*environment.messages)),
      settingsDialog(std::make_unique<SettingsDialog>(mainWindow->registry(), *environment.messages,
                                                      *environment.fileDialogs)) {
    // These pointers stay valid while the forms live, since the destructor ends the main window
    // before the dialogs.
    mainWindow->setDialogs({entryDialog.get(), aboutDialog.get(), favouriteNoteDialog.get(),
                            serverTypesDialog.get(), settingsDialog.get()});
}

// The main window goes first, so it writes its settings while the dialogs still exist.
ApplicationForms::~ApplicationForms() {
    mainWindow.reset();
}

} // namespace vellicor
