/*
 * Runs the settings dialog against the window: the dialog comes from the factory on each call, is
 * loaded from the view's current settings, and only an accepted result is pushed back to the view
 * one setting at a time.
 */
#include "games/SettingsCommand.h"

#include "games/SettingsDialog.h"
#include "games/SettingsView.h"

namespace vellicor {

SettingsCommand::SettingsCommand(std::function<SettingsDialog&()> dialog, SettingsView& view)
    : dialog_(std::move(dialog)), view_(view) {}

void SettingsCommand::editSettings() {
    SettingsDialog& dialog = dialog_();
    dialog.load(view_.currentSettings());
    if (dialog.exec() != QDialog::Accepted)
        return;
    applySettings(dialog.values(), view_);
}

void applySettings(const SettingsValues& values, SettingsView& view) {
    view.setConnectionTimeOut(values.connectionTimeOut);
    view.setGameFiles(values.gameFiles);
    view.setListsMultiSelect(values.multiSelect);
    view.setToolBarsShown(values.toolBarsShown);
    // This follows setToolBarsShown because the move buttons follow a heading that moves with the
    // toolbar.
    view.placeArrowButtons();
    view.setSaveOnExit(values.saveOnExit);
    view.setFavouritesShown(values.favouritesShown);
}

} // namespace vellicor
