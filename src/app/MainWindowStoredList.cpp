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
}

// Only while the window is idle: a dialog may be editing a row, and the outcomes of running
// tests name their rows by number. It looks again once that ends.
void MainWindow::followStoredList() {
    if (QApplication::activeModalWidget() || gatewayPane_->testsRunning()) {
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
