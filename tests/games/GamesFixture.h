#pragma once

#include "MainWindowFixture.h"

#include "games/SettingsDialog.h"

#include <filesystem>
#include <functional>
#include <string>

namespace vellicor::test {

// The main window on a prefix whose drive C: is its drive_c folder, as Wine links it, with
// helpers for the games' registry values and the settings dialog.
class GamesFixture : public MainWindowFixture {
protected:
    void SetUp() override;

    std::filesystem::path driveC() const { return prefix() / "drive_c"; }
    void writeString(RootKey root, const std::string& key, const std::string& name,
                     const std::string& text) const;
    // The value as text, or nothing when the key or the value is missing.
    std::optional<std::string> readString(RootKey root, const std::string& key,
                                          const std::string& name) const;

    SettingsDialog& settingsDialog() { return forms->settingsDialog(); }
    // Runs act on the settings dialog as soon as it shows; cancels it if act left it open.
    void whenSettingsShow(std::function<void(SettingsDialog&)> act);
    // Opens the dialog with the settings button, acts on it and leaves it closed.
    void withSettings(std::function<void(SettingsDialog&)> act);

    int settingsShows = 0;
};

// The GBK text of a path, as the program keeps game files.
std::string gbkOf(const std::filesystem::path& path);

} // namespace vellicor::test
