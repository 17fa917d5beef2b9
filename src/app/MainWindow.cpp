#include "app/MainWindow.h"

#include "app/FavouritesPane.h"
#include "app/GatewayListPane.h"
#include "app/ShownSettings.h"

#include "app/CloseOnSignal.h"
#include "data/ProgramSettingsTable.h"
#include "data/ProgramVersion.h"
#include "data/ServerIntroFile.h"
#include "editing/EditingCommands.h"
#include "editing/RegFileExport.h"
#include "editing/RegFileImport.h"
#include "favourites/CopyCommands.h"
#include "favourites/FavouriteCommands.h"
#include "games/GameLauncher.h"
#include "games/SettingsCommand.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryTransaction.h"
#include "tester/ConnectionTests.h"
#include "ui/UserMessages.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>

#include <optional>

namespace vellicor {

namespace {
constexpr int kDesignWidth = 792;
constexpr int kDesignHeight = 500;
constexpr int kNarrowScreen = 800;
constexpr int kNarrowWidth = 612;
constexpr int kNarrowHeight = 400;
constexpr int kSplitterMinimum = 180;
constexpr int kMinimumClientWidth = 2 * kSplitterMinimum + 4;
} // namespace

// Creating the window restores the settings and shows the remembered game's list;
// a failed step is reported and the later steps still run.
MainWindow::MainWindow(const MainWindowEnvironment& environment) : environment_(environment) {
    setObjectName(QStringLiteral("Main"));
    resize(kDesignWidth, kDesignHeight);
    createMenus();
    createPanes();
    createTrayIcon();

    tests_ = std::make_unique<ConnectionTests>(
        currentList_, *gatewayPane_, [this](std::function<void()> apply) {
            QMetaObject::invokeMethod(this, std::move(apply), Qt::QueuedConnection);
        });
    gatewayPane_->setTests(*tests_);
    regFileExport_ =
        std::make_unique<RegFileExport>(currentList_, *gatewayPane_, *environment_.fileDialogs);
    registry_ = openRegistry();
    registry_->setRootKey(RootKey::CurrentUser);
    registry_->setLockWait(environment_.lockWait);
    watchRegistry();
    regFileImport_ = std::make_unique<RegFileImport>(currentList_, *registry_, *gatewayPane_,
                                                     *environment_.fileDialogs, messages());
    games_ = std::make_unique<GameLauncher>(settings_.gameFiles, *registry_,
                                            *environment_.fileDialogs, messages(), startProgram());
    favourites_ = std::make_unique<FavouriteCommands>(FavouritesStore(), *favouritePane_,
                                                      *environment_.fileDialogs, messages());
    favouritePane_->setFavourites(favourites_->favourites());
    copying_ = std::make_unique<CopyCommands>(currentList_, *registry_, *favourites_, *gatewayPane_,
                                              *favouritePane_, messages());
    shownSettings_ =
        std::make_unique<ShownSettings>(settings_, *tests_, *gatewayPane_, *favouritePane_);
    wirePanes();
    wireToolBars();
    settings_.gatewayPaneWidth = static_cast<std::uint16_t>(gatewayPane_->width());
    settings_.favouritePaneWidth = static_cast<std::uint16_t>(favouritePane_->width());
    // A first start creates the settings key and the game's key and stores the game's built-in
    // list: one rewrite of user.reg for all of them, under the prefix's lock. A later start finds
    // the settings key and takes no lock; without the lock each write is made on its own.
    std::optional<RegistryTransaction> startWrites;
    if (!endingOnSignal() &&
        !registry_->openKey(std::string(kSettingsKey), KeyOpening::ExistingOnly)) {
        try {
            startWrites.emplace(*registry_);
        } catch (const RegistryError&) {
        }
    }
    registry_->closeKey();
    guarded([this] { restoreSettings(); });
    registry_->closeKey();
    showTitle();
    settings_.gatewayPaneWidth = static_cast<std::uint16_t>(gatewayPane_->width());
    settings_.favouritePaneWidth = static_cast<std::uint16_t>(favouritePane_->width());

    const QScreen* screen = QApplication::primaryScreen();
    const int screenWidth = environment_.screenWidth > 0 ? environment_.screenWidth
                                                         : (screen ? screen->size().width() : 0);
    if (screenWidth > 0 && screenWidth < kNarrowScreen)
        resize(kNarrowWidth, kNarrowHeight);
    // A stored size larger than the screen would put the window's edges out of reach.
    const QRect area = environment_.screenArea.isEmpty() && screen ? screen->availableGeometry()
                                                                   : environment_.screenArea;
    if (!area.isEmpty()) {
        resize(size().boundedTo(area.size()));
        settings_.normalWidth = static_cast<std::uint16_t>(width());
        settings_.normalHeight = static_cast<std::uint16_t>(height());
    }
    // Moving a window drops its maximised state, so only a normal one is centred.
    if (!area.isEmpty() && !(windowState() & Qt::WindowMaximized))
        move(area.center() - rect().center());

    // The explanation window, created next, reads the file installed here.
    guarded([] { installServerIntro(); });
    guarded([this] { favourites_->loadFavourites(); });
    // A signal during the start-up ends the program before anyone sees the list, which is then
    // not loaded (loading creates the game's key): the exit's write of the settings stays the
    // only registry write, the only one that may wait for another program's lock.
    if (!endingOnSignal())
        switchGame(false);
    if (startWrites && !endingOnSignal()) {
        try {
            startWrites->commit();
        } catch (const RegistryError&) {
            // Nothing was written: the list loads again on its own, and a list that cannot be
            // stored is reported and shows no rows.
            switchGame(false);
        }
    }
    guarded([this] { showFavouriteCategory(); });
    gatewayPane_->focusList();
}

void MainWindow::showTitle() {
    setWindowTitle(QStringLiteral("Vellicor ") + QString::fromLatin1(kProgramVersion) +
                   editedRegistryText());
    trayIcon_->setToolTip(windowTitle());
}

// Running tests end first, so that no outcome arrives while the window goes. The panes go
// before the lists their rows show.
MainWindow::~MainWindow() {
    tests_->shutdown();
    saveSettings();
    registry_->closeKey();
    delete splitter_;
}

void MainWindow::setDialogs(const MainWindowDialogs& dialogs) {
    dialogs_ = dialogs;
    editing_ = std::make_unique<EditingCommands>(
        currentList_, *registry_, dialogs.entry, *gatewayPane_, messages(),
        [this](const std::vector<CurrentGateway>& selected) { showStoredListAgain(selected); });
    settingsCommand_ = std::make_unique<SettingsCommand>(dialogs.settings, *shownSettings_);
    favourites_->setDialogs(dialogs.favouriteNote, dialogs.serverTypes);
}

GameKind MainWindow::selectedGame() const {
    return gatewayPane_->selectedGame();
}

QMenu* MainWindow::shownGatewayMenu() const {
    return gatewayPane_->shownMenu();
}

QMenu* MainWindow::shownFavouriteMenu() const {
    return favouritePane_->shownMenu();
}

// Switching games stops the running tests and shows the new game's list. A list that did not
// load holds no rows, so none pretends to be the stored list.
void MainWindow::switchGame(bool byUser) {
    // Outcomes of the tests of the list being replaced never reach the new one.
    if (byUser)
        tests_->currentListReplaced();
    gatewayPane_->applyGameCaptions();
    guarded([this] { currentList_.load(*registry_, selectedGame()); });
    gatewayPane_->updateCommandStates();
}

void MainWindow::showFavouriteCategory() {
    favouritePane_->showFavouriteCategory();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepPaneProportions();
}

// The panes keep their proportion as the window grows or shrinks.
void MainWindow::keepPaneProportions() {
    if (width() < kMinimumClientWidth) {
        resize(kMinimumClientWidth, height());
        return;
    }
    const int total = settings_.gatewayPaneWidth + settings_.favouritePaneWidth;
    if (favouritePane_->isVisibleTo(this) && total > 0) {
        const std::int32_t right =
            (static_cast<std::int32_t>(width()) - 12) * settings_.favouritePaneWidth / total;
        const int available = splitter_->width() - splitter_->handleWidth();
        splitter_->setSizes({available - right, right});
        settings_.gatewayPaneWidth = static_cast<std::uint16_t>(splitter_->sizes().value(0));
        settings_.favouritePaneWidth = static_cast<std::uint16_t>(splitter_->sizes().value(1));
    }
    if (!isMaximized()) {
        settings_.normalHeight = static_cast<std::uint16_t>(height());
        settings_.normalWidth = static_cast<std::uint16_t>(width());
    }
}

// Minimising hides the window into the tray when the desktop has one; without
// a tray it stays in the taskbar so that it can always be brought back.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && trayIcon_ &&
        trayIcon_->isVisible())
        hide();
}

} // namespace vellicor
