/*
 * Checks that applySettings hands each field of SettingsValues to a SettingsView in a fixed order.
 * It uses a fake view that appends one text line per setter call, so the vector of lines shows
 * both the values and the order.
 */
#include "games/SettingsCommand.h"
#include "games/SettingsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellicor {
namespace {

// Records each change as it reaches the window.
class RecordingSettingsView : public SettingsView {
public:
    // Returns defaults because only the setters are under test.
    SettingsValues currentSettings() const override { return {}; }
    void setConnectionTimeOut(std::int32_t ms) override {
        calls.push_back("timeOut " + std::to_string(ms));
    }
    void setGameFiles(const GameFiles& files) override {
        // Joins the three game files with '|' so a single string shows both their values and their
        // order.
        calls.push_back("gameFiles " + files[0] + "|" + files[1] + "|" + files[2]);
    }
    void setListsMultiSelect(bool on) override { calls.push_back(flag("multiSelect", on)); }
    void setToolBarsShown(bool shown) override { calls.push_back(flag("toolBars", shown)); }
    void placeArrowButtons() override { calls.push_back("arrows"); }
    void setSaveOnExit(bool on) override { calls.push_back(flag("saveOnExit", on)); }
    void setFavouritesShown(bool shown) override { calls.push_back(flag("favourites", shown)); }

    std::vector<std::string> calls;

private:
    // Writes a flag as "name 1" or "name 0".
    static std::string flag(const char* name, bool on) {
        return name + std::string(on ? " 1" : " 0");
    }
};

TEST(ApplySettingsTest, EachSettingInTurnTheArrowsAfterTheToolBars) {
    SettingsValues values;
    values.gameFiles = {"a", "b", "c"};
    values.connectionTimeOut = 7000;
    values.multiSelect = false;
    values.toolBarsShown = false;
    values.saveOnExit = false;
    values.favouritesShown = true;
    RecordingSettingsView view;
    applySettings(values, view);
    // The expected lines show placeArrowButtons called right after the tool-bar setter and before
    // saveOnExit, with no argument even when the tool bars are hidden.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"timeOut 7000", "gameFiles a|b|c", "multiSelect 0",
                                        "toolBars 0", "arrows", "saveOnExit 0", "favourites 1"}));
}

} // namespace
} // namespace vellicor
