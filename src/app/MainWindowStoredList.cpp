#include "app/MainWindow.h"

#include "app/GatewayListPane.h"
#include "app/RegistryWatch.h"

#include "platform/registry/Registry.h"
#include "tester/ConnectionTests.h"
#include "ui/ErrorText.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

// The list on screen is a copy of the stored one; here it follows what other programs (a
// script running `vellicor add`, the game) store meanwhile.
namespace vellicor {

namespace {

// Changes come as bursts of file events (a temporary file, a rename); one look after them.
constexpr int kFollowDelayMs = 200;

bool sameGateway(const CurrentGateway& a, const CurrentGateway& b) {
    return a.Name.view() == b.Name.view() && a.TimeZone.view() == b.TimeZone.view() &&
           a.Address.view() == b.Address.view();
}

} // namespace

void MainWindow::watchRegistry() {
    if (!registryWatch_) {
        followTimer_ = new QTimer(this);
        followTimer_->setSingleShot(true);
        followTimer_->setInterval(kFollowDelayMs);
        registryWatch_ = new RegistryWatch(this, [this] { followTimer_->start(); });
        connect(followTimer_, &QTimer::timeout, this,
                [this] { guarded([this] { followStoredList(); }); });
    }
    registryWatch_->watch(*registry_);
#ifndef _WIN32
    followWineServer();
#endif
}

bool MainWindow::idle() const {
    return !QApplication::activeModalWidget() && !gatewayPane_->testsRunning();
}

// Only while the window is idle: a dialog may be editing a row, and the outcomes of running
// tests name their rows by number. It looks again once that ends.
void MainWindow::followStoredList() {
    if (!idle()) {
        followTimer_->start();
        return;
    }
    registryWatch_->keepWatching();
    if (currentList_.storedValueChanged(*registry_))
        reloadGatewayList(selectedGateways());
}

std::vector<CurrentGateway> MainWindow::selectedGateways() const {
    std::vector<CurrentGateway> selected;
    for (int row : gatewayPane_->selectedRows())
        if (row < currentList_.count())
            selected.push_back(currentList_.record(row));
    return selected;
}

void MainWindow::reloadGatewayList(const std::vector<CurrentGateway>& selected) {
    switchGame(false);
    for (int row = 0; row < gatewayPane_->rowCount(); ++row) {
        const CurrentGateway& shown = currentList_.record(row);
        if (std::any_of(selected.begin(), selected.end(),
                        [&](const CurrentGateway& rec) { return sameGateway(rec, shown); }))
            gatewayPane_->selectRow(row);
    }
    gatewayPane_->updateCommandStates();
}

// A switch to another prefix wrote only the settings to the prefix left, which no game reads.
void MainWindow::userCommand(const std::function<void()>& command) {
    const std::uint64_t writesBefore = registry_->writesThroughWineServer();
    const std::filesystem::path prefixBefore = registry_->prefixDir();
    guarded(command);
    if (registry_->writesThroughWineServer() != writesBefore &&
        registry_->prefixDir() == prefixBefore)
        noticeRunningGameMayOverwrite();
}

// We cannot tell which program the Wine server runs for, so any is taken for the game. Once per
// run: the user has been told.
void MainWindow::noticeRunningGameMayOverwrite() {
    if (overwriteNoticeShown_)
        return;
    overwriteNoticeShown_ = true;
    messages().tell(QStringLiteral("Wine 正在这个前缀里运行程序（可能是游戏）。"
                                   "游戏运行时所做的修改可能在游戏退出时被游戏覆盖，"
                                   "请在游戏退出后检查列表。"),
                    QStringLiteral("保存Gateway列表"));
}

// Nothing was written: the user sees the list as stored now and makes the edit again on it.
void MainWindow::storedListChangedOnSave(const std::vector<CurrentGateway>& selectedBefore) {
    showStoredListAgain(selectedBefore);
    messages().tell(QStringLiteral("另一个程序已修改了当前的Gateway列表，本次修改没有保存。\n"
                                   "列表已重新读取，请在其上再做一次这个修改。"),
                    QStringLiteral("保存Gateway列表"));
}

// Running tests name their rows by number, so they stop first.
void MainWindow::showStoredListAgain(const std::vector<CurrentGateway>& selectedBefore) {
    tests_->currentListReplaced();
    reloadGatewayList(selectedBefore);
}

// The error box says why, and that the list shown is the stored one again.
void MainWindow::saveRefused(const std::vector<CurrentGateway>& selectedBefore) {
    QString reason;
    try {
        throw;
    } catch (const std::exception& e) {
        reason = errorBoxText(e);
    } catch (...) {
        reason = QStringLiteral("Unknown error");
    }
    showStoredListAgain(selectedBefore);
    messages().showError(
        reason + QStringLiteral("\n本次修改没有保存，列表已重新读取，显示的是已保存的列表。"));
}

} // namespace vellicor
