/*
 * Implements the settings view by forwarding each value to the object that holds it. The game
 * files and exit flag sit in ProgramSettings, the time-out in ConnectionTests, and the view
 * options in the two panes. It keeps only references, so all four objects must outlive it.
 */
#include "app/ShownSettings.h"

#include "app/FavouritesPane.h"
#include "app/GatewayListPane.h"
#include "app/ProgramSettings.h"
#include "tester/ConnectionTests.h"

namespace vellicor {

ShownSettings::ShownSettings(ProgramSettings& settings, ConnectionTests& tests,
                             GatewayListPane& gatewayPane, FavouritesPane& favouritePane)
    : settings_(settings), tests_(tests), gatewayPane_(gatewayPane), favouritePane_(favouritePane) {
}

SettingsValues ShownSettings::currentSettings() const {
    SettingsValues values;
    values.gameFiles = settings_.gameFiles;
    values.connectionTimeOut = tests_.timeOut();
    // Multi-select and tool bars are read from the gateway pane alone; the setters below apply
    // them to both panes so they stay alike.
    values.multiSelect = gatewayPane_.multiSelect();
    values.toolBarsShown = gatewayPane_.toolBarShown();
    values.saveOnExit = settings_.saveOnExit;
    // Whether favourites are shown is not stored anywhere: it is read back from the pane's
    // visibility each time.
    values.favouritesShown = !favouritePane_.isHidden();
    return values;
}

void ShownSettings::setConnectionTimeOut(std::int32_t milliseconds) {
    tests_.setTimeOut(milliseconds);
}

void ShownSettings::setGameFiles(const GameFiles& files) {
    settings_.gameFiles = files;
}

void ShownSettings::setListsMultiSelect(bool on) {
    gatewayPane_.setMultiSelect(on);
    favouritePane_.setMultiSelect(on);
}

void ShownSettings::setToolBarsShown(bool shown) {
    gatewayPane_.setToolBarShown(shown);
    favouritePane_.setToolBarShown(shown);
}

void ShownSettings::placeArrowButtons() {
    // Only the gateway pane gets its arrow buttons placed; the favourites pane is left as it is.
    gatewayPane_.placeArrowButtons();
}

void ShownSettings::setSaveOnExit(bool on) {
    settings_.saveOnExit = on;
}

void ShownSettings::setFavouritesShown(bool shown) {
    favouritePane_.setVisible(shown);
}

} // namespace vellicor
