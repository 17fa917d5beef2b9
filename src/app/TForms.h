#pragma once

#include "app/TMain.h"
#include "app/TAboutBox.h"
#include "commands/TInputF.h"
#include "commands/TIntrDlg.h"
#include "commands/TServerIntro.h"
#include "games/TConfig.h"

#include <memory>

namespace vellicor {

// All forms of the program, alive for the whole run. The main form comes
// first; the dialogs follow in a fixed order and are shown modally.
struct TForms {
    explicit TForms(const TMainEnvironment& environment);
    ~TForms();

    std::unique_ptr<TMain> Main;
    std::unique_ptr<TInputF> InputF;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TIntrDlg> IntrDlg;
    std::unique_ptr<TServerIntro> ServerIntro;
    std::unique_ptr<TConfig> Config;
};

} // namespace vellicor
