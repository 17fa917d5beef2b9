#include "app/MainWindow.h"

#include "app/FavouritesPane.h"
#include "app/GatewayListPane.h"
#include "app/ShownSettings.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTransaction.h"
#include "tester/ConnectionTests.h"
#include "ui/GbkText.h"

#include <QSignalBlocker>
#include <QTabBar>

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
    QTabBar* gameTabs = gatewayPane_->gameTabs();
    QTabBar* categoryTabs = favouritePane_->categoryTabs();
    if (reg.valueExists("TabPage1")) {
        const QSignalBlocker quiet(gameTabs);
        gameTabs->setCurrentIndex(tabOrFirst(reg.readInteger("TabPage1"), gameTabs));
    }
    if (reg.valueExists("TabPage2")) {
        const QSignalBlocker quiet(categoryTabs);
        categoryTabs->setCurrentIndex(tabOrFirst(reg.readInteger("TabPage2"), categoryTabs));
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
        shownSettings_->setFavouritesShown(reg.readBool("ShowGatewayList"));
    if (reg.valueExists("ShowToolBar")) {
        shownSettings_->setToolBarsShown(reg.readBool("ShowToolBar"));
        shownSettings_->placeArrowButtons();
    }
    if (reg.valueExists("AllowMultiSelect"))
        shownSettings_->setListsMultiSelect(reg.readBool("AllowMultiSelect"));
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
        reg.writeInteger("TabPage1", gatewayPane_->gameTabs()->currentIndex());
        reg.writeInteger("TabPage2", favouritePane_->categoryTabs()->currentIndex());
        reg.writeBool("MaxWin", isMaximized());
        reg.writeInteger("WinWidth", settings_.normalWidth);
        reg.writeInteger("WinHeight", settings_.normalHeight);
        reg.writeInteger("ConnectionTimeOut", tests_->timeOut());
        reg.writeBool("ShowGatewayList", !favouritePane_->isHidden());
        reg.writeBool("ShowToolBar", gatewayPane_->toolBarShown());
        reg.writeBool("AllowMultiSelect", gatewayPane_->multiSelect());
    }
    for (int game = 0; game < kGameCount; ++game)
        reg.writeString(kGameFileValues[static_cast<std::size_t>(game)],
                        settings_.gameFiles[static_cast<std::size_t>(game)]);
    reg.writeBool("SaveOnExit", settings_.saveOnExit);
    batch.commit();
}

} // namespace vellicor
