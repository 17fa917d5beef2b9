#include "app/MainWindow.h"

#include "app/CloseOnSignal.h"
#include "app/FavouritesPane.h"
#include "app/GatewayListPane.h"
#include "app/ShownSettings.h"
#include "data/GameTable.h"
#include "data/ProgramSettingsTable.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryTransaction.h"
#include "tester/ConnectionTests.h"
#include "ui/GbkText.h"

#include <QSignalBlocker>
#include <QTabBar>

namespace vellicor {

// The table's reader hands over the values in their order and stops at one of the wrong type.
// A program that is ending already only reads them, to write them back once at exit.
void MainWindow::restoreSettings() {
    const KeyOpening opening = endingOnSignal() ? KeyOpening::ExistingOnly : KeyOpening::Create;
    ::vellicor::restoreSettings(*registry_, opening,
                                [this](const StoredSetting& stored) { restoreSetting(stored); });
}

// Each value is used only when it exists, but for the game files, which are empty then.
void MainWindow::restoreSetting(const StoredSetting& stored) {
    if (const std::optional<GameKind> game = gameOfFileSetting(stored.setting)) {
        settings_.gameFiles[static_cast<std::size_t>(*game)] = stored.text;
        return;
    }
    switch (stored.setting) {
    case Setting::HomePage:
        settings_.homePage = fromGbk(stored.text);
        return;
    case Setting::WinHeight:
        if (stored.exists)
            resize(width(), stored.number);
        settings_.normalHeight = static_cast<std::uint16_t>(height());
        settings_.normalWidth = static_cast<std::uint16_t>(width());
        return;
    default:
        break;
    }
    if (!stored.exists)
        return;
    switch (stored.setting) {
    case Setting::TabPage1: {
        // Selecting the remembered tabs is not a user's switch: the lists load later.
        QTabBar* tabs = gatewayPane_->gameTabs();
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(stored.number);
        break;
    }
    case Setting::TabPage2: {
        QTabBar* tabs = favouritePane_->categoryTabs();
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(stored.number);
        break;
    }
    case Setting::WinWidth:
        resize(stored.number, height());
        break;
    case Setting::MaxWin:
        setWindowState(stored.flag() ? Qt::WindowMaximized : Qt::WindowNoState);
        break;
    case Setting::ConnectionTimeOut:
        tests_->setTimeOut(stored.number);
        break;
    case Setting::ShowGatewayList:
        shownSettings_->setFavouritesShown(stored.flag());
        break;
    case Setting::ShowToolBar:
        shownSettings_->setToolBarsShown(stored.flag());
        shownSettings_->placeArrowButtons();
        break;
    case Setting::AllowMultiSelect:
        shownSettings_->setListsMultiSelect(stored.flag());
        break;
    case Setting::SaveOnExit:
        settings_.saveOnExit = stored.flag();
        break;
    default:
        break;
    }
}

void MainWindow::saveSettings() {
    guarded([this] { writeSettings(); });
}

// Window and view settings only when SaveOnExit; the game files and the flag always. All in
// one rewrite of user.reg, written whole or not at all.
void MainWindow::writeSettings() {
    RegistryTransaction batch(*registry_);
    registry_->setRootKey(RootKey::CurrentUser);
    if (!registry_->openKey(std::string(kSettingsKey), KeyOpening::Create))
        return;
    Registry& reg = *registry_;
    if (settings_.saveOnExit) {
        writeSetting(reg, Setting::TabPage1, gatewayPane_->gameTabs()->currentIndex());
        writeSetting(reg, Setting::TabPage2, favouritePane_->categoryTabs()->currentIndex());
        writeSetting(reg, Setting::MaxWin, isMaximized());
        writeSetting(reg, Setting::WinWidth, settings_.normalWidth);
        writeSetting(reg, Setting::WinHeight, settings_.normalHeight);
        writeSetting(reg, Setting::ConnectionTimeOut, tests_->timeOut());
        writeSetting(reg, Setting::ShowGatewayList, !favouritePane_->isHidden());
        writeSetting(reg, Setting::ShowToolBar, gatewayPane_->toolBarShown());
        writeSetting(reg, Setting::AllowMultiSelect, gatewayPane_->multiSelect());
    }
    for (const GameFacts& facts : kGameTable)
        writeSetting(reg, facts.gameFileSetting,
                     settings_.gameFiles[static_cast<std::size_t>(facts.game)]);
    writeSetting(reg, Setting::SaveOnExit, settings_.saveOnExit);
    batch.commit();
}

} // namespace vellicor
