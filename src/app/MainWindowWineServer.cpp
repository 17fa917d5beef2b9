#include "app/MainWindow.h"

#include "platform/registry/Registry.h"

#include <QTimer>

// While a Wine server holds the prefix, the files show its changes only when it saves them: the
// list is also read through the server.
namespace vellicor {

namespace {

// A Wine server saves the registry to the files about every half a minute; meanwhile the list is
// read through it this often (a wine program, a tenth of a second or more, on a thread).
constexpr int kWineServerLookMs = 2000;

} // namespace

void MainWindow::followWineServer() {
    if (wineServerTimer_)
        return;
    wineServerTimer_ = new QTimer(this);
    wineServerTimer_->setInterval(kWineServerLookMs);
    connect(wineServerTimer_, &QTimer::timeout, this,
            [this] { guarded([this] { lookThroughWineServer(); }); });
    wineServerTimer_->start();
}

// Not while the window is hidden (in the tray, minimised): nobody sees the list then, and each
// read would take time from the game that may be running.
void MainWindow::lookThroughWineServer() {
    if (!idle() || !isVisible() || isMinimized() || !currentList_.isLoaded() ||
        storedValueReader_.busy() || !registry_->heldByWineServer())
        return;
    storedValueReader_.start(registry_->prefixDir(), selectedGame(),
                             [this](StoredValueReader::Read read) {
                                 QMetaObject::invokeMethod(
                                     this,
                                     [this, read = std::move(read)] {
                                         guarded([this, &read] { storedValueRead(read); });
                                     },
                                     Qt::QueuedConnection);
                             });
}

// What was read for another game or prefix, or while a dialog opened, is dropped: the next look
// reads again.
void MainWindow::storedValueRead(const StoredValueReader::Read& read) {
    if (!read.value || read.prefix != registry_->prefixDir() || read.game != selectedGame() ||
        !idle() || !currentList_.isLoaded() || currentList_.isLastStoredValue(*read.value))
        return;
    reloadGatewayList(selectedGateways());
}

} // namespace vellicor
