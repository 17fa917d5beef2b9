#pragma once

#include "games/SettingsValues.h"

#include <functional>

namespace vellicor {

class SettingsDialog;
class SettingsView;

// The settings command: the dialog shows the window's settings, and only OK changes them.
class SettingsCommand {
public:
    // The dialog is made when the command first needs it.
    SettingsCommand(std::function<SettingsDialog&()> dialog, SettingsView& view);

    void editSettings();

private:
    std::function<SettingsDialog&()> dialog_;
    SettingsView& view_;
};

// Each setting takes effect in the window at once, in this order: time-out, game files,
// multiple selection, toolbars and then the move buttons that follow them, saving at exit,
// favourites pane.
void applySettings(const SettingsValues& values, SettingsView& view);

} // namespace vellicor
