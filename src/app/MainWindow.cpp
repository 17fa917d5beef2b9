#include "app/MainWindow.h"

#include "app/HandlerGuard.h"
#include "app/UserMessages.h"
#include "tester/ConnectionTester.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QWidget>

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
    setWindowTitle(QStringLiteral("Vellicor 1.0 beta"));
    resize(kDesignWidth, kDesignHeight);
    createMenus();
    createPanes();
    createToolBars();
    createTrayIcon();

    ConnectionTimeOut = 10000;
    SaveOnExit = true;
    GatewayPaneWidth = static_cast<std::uint16_t>(TabControl1->width());
    FavouritePaneWidth = static_cast<std::uint16_t>(TabControl2->width());
    ITesterView& testerView = *this;
    tester_ = std::make_unique<ConnectionTester>(
        CurrentGateways, testerView, [this](std::function<void()> apply) {
            QMetaObject::invokeMethod(this, std::move(apply), Qt::QueuedConnection);
        });
    registry_ = std::make_unique<Registry>(environment_.registryPrefix);
    registry_->setRootKey(RootKey::CurrentUser);
    guarded([this] { restoreSettings(); });
    CloseRegKey();
    CoolTrayIcon1->setToolTip(windowTitle());
    GatewayPaneWidth = static_cast<std::uint16_t>(TabControl1->width());
    FavouritePaneWidth = static_cast<std::uint16_t>(TabControl2->width());

    const QScreen* screen = QApplication::primaryScreen();
    const int screenWidth = environment_.screenWidth > 0 ? environment_.screenWidth
                                                         : (screen ? screen->size().width() : 0);
    if (screenWidth > 0 && screenWidth < kNarrowScreen)
        resize(kNarrowWidth, kNarrowHeight);
    // Moving a window drops its maximised state, so only a normal one is centred.
    if (screen && !(windowState() & Qt::WindowMaximized))
        move(screen->availableGeometry().center() - rect().center());

    TabControl1Change(nullptr);
    guarded([this] { TabControl2Change(); });
}

// Running tests end first, so that no outcome arrives while the window goes.
MainWindow::~MainWindow() {
    tester_->shutdown();
    FormDestroy();
}

void MainWindow::FormDestroy() {
    guarded([this] { writeSettings(); });
    CloseRegKey();
}

bool MainWindow::OpenRegKey(RootKey root, const std::string& path) {
    registry_->setRootKey(root);
    return registry_->openKey(path, true);
}

void MainWindow::CloseRegKey() {
    registry_->closeKey();
}

GameKind MainWindow::selectedGame() const {
    const int index = TabControl1Tabs->currentIndex();
    return static_cast<GameKind>(index >= 0 && index < kGameCount ? index : 0);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// The panes keep their proportion as the window grows or shrinks.
void MainWindow::FormResize() {
    if (width() < kMinimumClientWidth) {
        resize(kMinimumClientWidth, height());
        return;
    }
    const int total = GatewayPaneWidth + FavouritePaneWidth;
    if (TabControl2->isVisibleTo(this) && total > 0) {
        const std::int32_t right =
            (static_cast<std::int32_t>(width()) - 12) * FavouritePaneWidth / total;
        const int available = Splitter1->width() - Splitter1->handleWidth();
        Splitter1->setSizes({available - right, right});
        GatewayPaneWidth = static_cast<std::uint16_t>(Splitter1->sizes().value(0));
        FavouritePaneWidth = static_cast<std::uint16_t>(Splitter1->sizes().value(1));
    }
    if (!isMaximized()) {
        NormalHeight = static_cast<std::uint16_t>(height());
        NormalWidth = static_cast<std::uint16_t>(width());
    }
}

// Minimising hides the window into the tray when the desktop has one; without
// a tray it stays in the taskbar so that it can always be brought back.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && CoolTrayIcon1 &&
        CoolTrayIcon1->isVisible())
        hide();
}

void MainWindow::commandNotBuiltYet() {
    messages().tell(QStringLiteral("此功能尚未完成。"), QStringLiteral("Vellicor"));
}

QAction* MainWindow::action(const char* objectName) const {
    return findChild<QAction*>(QString::fromLatin1(objectName));
}

} // namespace vellicor
