#include "app/MainWindow.h"

#include "app/GbkText.h"
#include "app/ReportListView.h"
#include "platform/registry/RegistryTransaction.h"

#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>

namespace vellicor {

namespace {

const std::string kSettingsKey = "Software\\Vellicor";
constexpr std::array<const char*, kGameCount> kGameFileValues{"W3File", "D2File", "SCFile"};

// A stored tab outside the tabs selects the first one.
int tabOrFirst(std::int32_t stored, const QTabBar* tabs) {
    return stored >= 0 && stored < tabs->count() ? stored : 0;
}

} // namespace

// Each value is used only when it exists; one of the wrong type stops the
// restore there, leaving the values before it in force.
void MainWindow::restoreSettings() {
    if (!OpenRegKey(RootKey::CurrentUser, kSettingsKey))
        return;
    Registry& reg = *registry_;
    // Selecting the remembered tabs is not a user's switch: the lists load later.
    if (reg.valueExists("TabPage1")) {
        const QSignalBlocker quiet(TabControl1Tabs);
        TabControl1Tabs->setCurrentIndex(tabOrFirst(reg.readInteger("TabPage1"), TabControl1Tabs));
    }
    if (reg.valueExists("TabPage2")) {
        const QSignalBlocker quiet(TabControl2Tabs);
        TabControl2Tabs->setCurrentIndex(tabOrFirst(reg.readInteger("TabPage2"), TabControl2Tabs));
    }
    if (reg.valueExists("WinWidth"))
        resize(reg.readInteger("WinWidth"), height());
    if (reg.valueExists("WinHeight"))
        resize(width(), reg.readInteger("WinHeight"));
    NormalHeight = static_cast<std::uint16_t>(height());
    NormalWidth = static_cast<std::uint16_t>(width());
    if (reg.valueExists("MaxWin"))
        setWindowState(reg.readBool("MaxWin") ? Qt::WindowMaximized : Qt::WindowNoState);
    for (int game = 0; game < kGameCount; ++game) {
        const char* name = kGameFileValues[static_cast<std::size_t>(game)];
        GameFiles[static_cast<std::size_t>(game)] =
            reg.valueExists(name) ? reg.readString(name) : std::string();
    }
    if (reg.valueExists("ConnectionTimeOut"))
        ConnectionTimeOut = reg.readInteger("ConnectionTimeOut");
    if (reg.valueExists("ShowGatewayList"))
        TabControl2->setVisible(reg.readBool("ShowGatewayList"));
    if (reg.valueExists("ShowToolBar")) {
        const bool shown = reg.readBool("ShowToolBar");
        PageScroller1->setVisible(shown);
        PageScroller2->setVisible(shown);
        placeArrowButtons();
    }
    if (reg.valueExists("AllowMultiSelect")) {
        const bool on = reg.readBool("AllowMultiSelect");
        setMultiSelect(ListView1, on);
        setMultiSelect(ListView2, on);
    }
    if (reg.valueExists("SaveOnExit"))
        SaveOnExit = reg.readBool("SaveOnExit");
    if (reg.valueExists("HomePage"))
        homePage_ = fromGbk(reg.readString("HomePage"));
}

// Window and view settings only when SaveOnExit; the game files and the flag always. All in
// one rewrite of user.reg, written whole or not at all.
void MainWindow::writeSettings() {
    RegistryTransaction batch(*registry_);
    if (!OpenRegKey(RootKey::CurrentUser, kSettingsKey))
        return;
    Registry& reg = *registry_;
    if (SaveOnExit) {
        reg.writeInteger("TabPage1", TabControl1Tabs->currentIndex());
        reg.writeInteger("TabPage2", TabControl2Tabs->currentIndex());
        reg.writeBool("MaxWin", isMaximized());
        reg.writeInteger("WinWidth", NormalWidth);
        reg.writeInteger("WinHeight", NormalHeight);
        reg.writeInteger("ConnectionTimeOut", ConnectionTimeOut);
        reg.writeBool("ShowGatewayList", !TabControl2->isHidden());
        reg.writeBool("ShowToolBar", !PageScroller1->isHidden());
        reg.writeBool("AllowMultiSelect", multiSelect(ListView1));
    }
    for (int game = 0; game < kGameCount; ++game)
        reg.writeString(kGameFileValues[static_cast<std::size_t>(game)],
                        GameFiles[static_cast<std::size_t>(game)]);
    reg.writeBool("SaveOnExit", SaveOnExit);
    batch.commit();
}

} // namespace vellicor
