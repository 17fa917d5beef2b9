#pragma once

#include "games/SettingsValues.h"

#include <cstdint>

namespace vellicor {

// What the settings command needs of the main window: the settings it holds now, and each
// one changed on its own, at once.
class SettingsView {
public:
    virtual SettingsValues currentSettings() const = 0;
    virtual void setConnectionTimeOut(std::int32_t milliseconds) = 0;
    virtual void setGameFiles(const GameFiles& files) = 0;
    virtual void setListsMultiSelect(bool on) = 0; // current list, then favourites
    virtual void setToolBarsShown(bool shown) = 0; // current list's, then favourites'
    // The move buttons follow the current list's heading, which moves with the toolbar.
    virtual void placeArrowButtons() = 0;
    virtual void setSaveOnExit(bool on) = 0;
    virtual void setFavouritesShown(bool shown) = 0; // splitter, then pane

protected:
    ~SettingsView() = default;
};

} // namespace vellicor
