/*
 * Sets up a Wine-like prefix for the main-window game tests and wraps its registry and the
 * settings dialog. The registry helpers open a fresh Registry on the prefix for each call.
 * withSettings arms whenSettingsShow before it clicks, so the queued act runs once the dialog is
 * up, and the show counter proves that it ran.
 */
#include "GamesFixture.h"

#include "platform/wine/GbkPath.h"

#include <QTimer>

namespace vellicor::test {

void GamesFixture::SetUp() {
    MainWindowFixture::SetUp();
    std::filesystem::create_directories(driveC());
    std::filesystem::create_directories(prefix() / "dosdevices");
    // The link target is relative to dosdevices, so c: resolves to prefix/drive_c.
    std::filesystem::create_symlink("../drive_c", prefix() / "dosdevices" / "c:");
}

void GamesFixture::writeString(RootKey root, const std::string& key, const std::string& name,
                               const std::string& text) const {
    Registry reg(prefix());
    reg.setRootKey(root);
    ASSERT_TRUE(reg.openKey(key));
    reg.writeString(name, text);
}

std::optional<std::string> GamesFixture::readString(RootKey root, const std::string& key,
                                                    const std::string& name) const {
    Registry reg(prefix());
    reg.setRootKey(root);
    if (!reg.openKey(key, false) || !reg.valueExists(name))
        return std::nullopt;
    return reg.readString(name);
}

void GamesFixture::whenSettingsShow(std::function<void(SettingsDialog&)> act) {
    SettingsDialog* dialog = forms->settingsDialog.get();
    // The dialog is the context object, so the call is dropped if the dialog is destroyed first;
    // otherwise it runs on the first event-loop pass after the click shows it.
    QTimer::singleShot(0, dialog, [this, dialog, act] {
        if (!dialog->isVisible())
            return;
        ++settingsShows;
        act(*dialog);
        // Rejecting the dialog lets the click that opened it return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void GamesFixture::withSettings(std::function<void(SettingsDialog&)> act) {
    const int before = settingsShows;
    whenSettingsShow(std::move(act));
    settingsButton()->click();
    EXPECT_EQ(settingsShows, before + 1) << "the settings dialog did not show";
}

std::string gbkOf(const std::filesystem::path& path) {
    return pathToGbk(path).value();
}

} // namespace vellicor::test
