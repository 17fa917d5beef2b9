#pragma once

#include "games/SettingsView.h"

namespace vellicor {

class ConnectionTests;
class FavouritesPane;
class GatewayListPane;
struct ProgramSettings;

// The settings as the window holds them: the game files and the exit flag in its memory, the
// time-out in the tests, the view options in the two panes.
class ShownSettings final : public SettingsView {
public:
    ShownSettings(ProgramSettings& settings, ConnectionTests& tests, GatewayListPane& gatewayPane,
                  FavouritesPane& favouritePane);

    SettingsValues currentSettings() const override;
    void setConnectionTimeOut(std::int32_t milliseconds) override;
    void setGameFiles(const GameFiles& files) override;
    void setListsMultiSelect(bool on) override;
    void setToolBarsShown(bool shown) override;
    void placeArrowButtons() override;
    void setSaveOnExit(bool on) override;
    // The splitter's handle goes with the pane.
    void setFavouritesShown(bool shown) override;

private:
    ProgramSettings& settings_;
    ConnectionTests& tests_;
    GatewayListPane& gatewayPane_;
    FavouritesPane& favouritePane_;
};

} // namespace vellicor
