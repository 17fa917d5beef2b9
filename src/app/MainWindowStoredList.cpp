#include "app/MainWindow.h"

#include "app/GatewayListPane.h"

#include "platform/registry/Registry.h"
#include "tester/ConnectionTests.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>

// The list on screen is a copy of the stored one; here it follows what other programs (a
// script running `vellicor add`, the game) store meanwhile.
namespace vellicor {

namespace {

// Changes come as bursts of file events (a temporary file, a rename); one look after them.
constexpr int kFollowDelayMs = 200;

bool sameGateway(const GatewayRecord& a, const GatewayRecord& b) {
    return a.Name.view() == b.Name.view() && a.TimeZone.view() == b.TimeZone.view() &&
           a.Address.view() == b.Address.view();
}

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

// The folder shows a file replaced by a rename, which is how the registry files are written;
// the file itself shows a change written in place.
void MainWindow::watchRegistry() {
    if (!registryWatcher_) {
        registryWatcher_ = new QFileSystemWatcher(this);
        followTimer_ = new QTimer(this);
        followTimer_->setSingleShot(true);
        followTimer_->setInterval(kFollowDelayMs);
        connect(registryWatcher_, &QFileSystemWatcher::directoryChanged, followTimer_,
                qOverload<>(&QTimer::start));
        connect(registryWatcher_, &QFileSystemWatcher::fileChanged, followTimer_,
                qOverload<>(&QTimer::start));
        connect(followTimer_, &QTimer::timeout, this,
                [this] { guarded([this] { followStoredList(); }); });
    }
    if (const QStringList watched = registryWatcher_->files() + registryWatcher_->directories();
        !watched.isEmpty())
        registryWatcher_->removePaths(watched);
    registryWatcher_->addPath(qtPath(registry_->prefixDir()));
    registryWatcher_->addPath(qtPath(registry_->prefixDir() / "user.reg"));
}

// Only while the window is idle: a dialog may be editing a row, and the outcomes of running
// tests name their rows by number. It looks again once that ends.
void MainWindow::followStoredList() {
    if (QApplication::activeModalWidget() || gatewayPane_->testsRunning()) {
        followTimer_->start();
        return;
    }
    const QString userReg = qtPath(registry_->prefixDir() / "user.reg");
    if (!registryWatcher_->files().contains(userReg))
        registryWatcher_->addPath(userReg);
    if (currentList_.storedValueChanged(*registry_))
        reloadGatewayList(selectedGateways());
}

std::vector<GatewayRecord> MainWindow::selectedGateways() const {
    std::vector<GatewayRecord> selected;
    for (int row : gatewayPane_->selectedRows())
        if (row < currentList_.count())
            selected.push_back(currentList_.record(row));
    return selected;
}

void MainWindow::reloadGatewayList(const std::vector<GatewayRecord>& selected) {
    switchGame(false);
    for (int row = 0; row < gatewayPane_->rowCount(); ++row) {
        const GatewayRecord& shown = currentList_.record(row);
        if (std::any_of(selected.begin(), selected.end(),
                        [&](const GatewayRecord& rec) { return sameGateway(rec, shown); }))
            gatewayPane_->selectRow(row);
    }
    gatewayPane_->updateCommandStates();
}

// Nothing was written: the user sees the list as stored now and makes the edit again on it.
void MainWindow::storedListChangedOnSave(const std::vector<GatewayRecord>& selectedBefore) {
    showStoredListAgain(selectedBefore);
    messages().tell(QStringLiteral("另一个程序已修改了当前的Gateway列表，本次修改没有保存。\n"
                                   "列表已重新读取，请在其上再做一次这个修改。"),
                    QStringLiteral("保存Gateway列表"));
}

// Running tests name their rows by number, so they stop first.
void MainWindow::showStoredListAgain(const std::vector<GatewayRecord>& selectedBefore) {
    tests_->currentListReplaced();
    reloadGatewayList(selectedBefore);
}

} // namespace vellicor
