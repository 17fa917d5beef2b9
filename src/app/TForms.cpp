#include "app/TForms.h"

namespace vellicor {

TForms::TForms(const TMainEnvironment& environment)
    : Main(std::make_unique<TMain>(environment)),
      InputF(std::make_unique<TInputF>(*environment.messages)),
      AboutBox(std::make_unique<TAboutBox>()), IntrDlg(std::make_unique<TIntrDlg>()),
      ServerIntro(std::make_unique<TServerIntro>()), Config(std::make_unique<TConfig>()) {
    Main->setDialogs({InputF.get(), AboutBox.get(), IntrDlg.get(), ServerIntro.get(), Config.get()});
}

// The main form goes first, so it writes its settings while the dialogs still exist.
TForms::~TForms() { Main.reset(); }

} // namespace vellicor
