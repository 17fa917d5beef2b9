#include "app/MainWindow.h"

#include "games/GameLauncher.h"
#include "platform/launch/ProgramStarter.h"
#include "tester/ConnectionTests.h"
#include "ui/ReportListView.h"

#include <QScrollArea>
#include <QTreeWidget>

namespace vellicor {

StartProgram MainWindow::startProgram() const {
    if (environment_.startProgram)
        return environment_.startProgram;
    return [](const std::filesystem::path& prefix, const std::filesystem::path& file) {
        return ProgramStarter(prefix).start(file);
    };
}

SettingsValues MainWindow::currentSettings() const {
    SettingsValues values;
    values.gameFiles = settings_.gameFiles;
    values.connectionTimeOut = tests_->timeOut();
    values.multiSelect = multiSelect(gatewayList_);
    values.toolBarsShown = !gatewayToolBar_->isHidden();
    values.saveOnExit = settings_.saveOnExit;
    values.favouritesShown = !favouritePane_->isHidden();
    return values;
}

void MainWindow::setConnectionTimeOut(std::int32_t milliseconds) {
    tests_->setTimeOut(milliseconds);
}

void MainWindow::setGameFiles(const GameFiles& files) {
    settings_.gameFiles = files;
}

void MainWindow::setListsMultiSelect(bool on) {
    setMultiSelect(gatewayList_, on);
    setMultiSelect(favouriteList_, on);
}

void MainWindow::setToolBarsShown(bool shown) {
    gatewayToolBar_->setVisible(shown);
    favouriteToolBar_->setVisible(shown);
}

void MainWindow::setSaveOnExit(bool on) {
    settings_.saveOnExit = on;
}

// The splitter's handle goes with the pane.
void MainWindow::setFavouritesShown(bool shown) {
    favouritePane_->setVisible(shown);
}

} // namespace vellicor
