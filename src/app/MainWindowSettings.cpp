#include "app/MainWindow.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTransaction.h"
#include "tester/ConnectionTests.h"
#include "ui/GbkText.h"
#include "ui/ReportListView.h"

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
    registry_->setRootKey(RootKey::CurrentUser);
    if (!registry_->openKey(kSettingsKey, true))
        return;
    Registry& reg = *registry_;
    // Selecting the remembered tabs is not a user's switch: the lists load later.
    if (reg.valueExists("TabPage1")) {
        const QSignalBlocker quiet(gameTabs_);
        gameTabs_->setCurrentIndex(tabOrFirst(reg.readInteger("TabPage1"), gameTabs_));
    }
    if (reg.valueExists("TabPage2")) {
        const QSignalBlocker quiet(categoryTabs_);
        categoryTabs_->setCurrentIndex(tabOrFirst(reg.readInteger("TabPage2"), categoryTabs_));
    }
    if (reg.valueExists("WinWidth"))
        resize(reg.readInteger("WinWidth"), height());
    if (reg.valueExists("WinHeight"))
        resize(width(), reg.readInteger("WinHeight"));
    settings_.normalHeight = static_cast<std::uint16_t>(height());
    settings_.normalWidth = static_cast<std::uint16_t>(width());
    if (reg.valueExists("MaxWin"))
        setWindowState(reg.readBool("MaxWin") ? Qt::WindowMaximized : Qt::WindowNoState);
    for (int game = 0; game < kGameCount; ++game) {
        const char* name = kGameFileValues[static_cast<std::size_t>(game)];
        settings_.gameFiles[static_cast<std::size_t>(game)] =
            reg.valueExists(name) ? reg.readString(name) : std::string();
    }
    if (reg.valueExists("ConnectionTimeOut"))
        tests_->setTimeOut(reg.readInteger("ConnectionTimeOut"));
    if (reg.valueExists("ShowGatewayList"))
        favouritePane_->setVisible(reg.readBool("ShowGatewayList"));
    if (reg.valueExists("ShowToolBar")) {
        const bool shown = reg.readBool("ShowToolBar");
        gatewayToolBar_->setVisible(shown);
        favouriteToolBar_->setVisible(shown);
        placeArrowButtons();
    }
    if (reg.valueExists("AllowMultiSelect")) {
        const bool on = reg.readBool("AllowMultiSelect");
        setMultiSelect(gatewayList_, on);
        setMultiSelect(favouriteList_, on);
    }
    if (reg.valueExists("SaveOnExit"))
        settings_.saveOnExit = reg.readBool("SaveOnExit");
    if (reg.valueExists("HomePage"))
        settings_.homePage = fromGbk(reg.readString("HomePage"));
}

// Window and view settings only when SaveOnExit; the game files and the flag always. All in
// one rewrite of user.reg, written whole or not at all.
void MainWindow::writeSettings() {
    RegistryTransaction batch(*registry_);
    registry_->setRootKey(RootKey::CurrentUser);
    if (!registry_->openKey(kSettingsKey, true))
        return;
    Registry& reg = *registry_;
    if (settings_.saveOnExit) {
        reg.writeInteger("TabPage1", gameTabs_->currentIndex());
        reg.writeInteger("TabPage2", categoryTabs_->currentIndex());
        reg.writeBool("MaxWin", isMaximized());
        reg.writeInteger("WinWidth", settings_.normalWidth);
        reg.writeInteger("WinHeight", settings_.normalHeight);
        reg.writeInteger("ConnectionTimeOut", tests_->timeOut());
        reg.writeBool("ShowGatewayList", !favouritePane_->isHidden());
        reg.writeBool("ShowToolBar", !gatewayToolBar_->isHidden());
        reg.writeBool("AllowMultiSelect", multiSelect(gatewayList_));
    }
    for (int game = 0; game < kGameCount; ++game)
        reg.writeString(kGameFileValues[static_cast<std::size_t>(game)],
                        settings_.gameFiles[static_cast<std::size_t>(game)]);
    reg.writeBool("SaveOnExit", settings_.saveOnExit);
    batch.commit();
}

} // namespace vellicor
