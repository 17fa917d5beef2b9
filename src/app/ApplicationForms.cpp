#include "app/ApplicationForms.h"

namespace vellicor {

ApplicationForms::ApplicationForms(const MainWindowEnvironment& environment)
    : Main(std::make_unique<MainWindow>(environment)),
      InputF(std::make_unique<GatewayEntryDialog>(*environment.messages)),
      AboutBox(std::make_unique<AboutDialog>()), IntrDlg(std::make_unique<FavouriteNoteDialog>()),
      ServerIntro(std::make_unique<ServerTypesDialog>()),
      Config(std::make_unique<SettingsDialog>()) {
    Main->setDialogs(
        {InputF.get(), AboutBox.get(), IntrDlg.get(), ServerIntro.get(), Config.get()});
}

// The main form goes first, so it writes its settings while the dialogs still exist.
ApplicationForms::~ApplicationForms() {
    Main.reset();
}

} // namespace vellicor
