#include "app/MainWindow.h"

#include "app/DefaultMarkDelegate.h"
#include "app/PictureButton.h"
#include "app/Pictures.h"
#include "editing/EditingCommands.h"
#include "ui/ReportListView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vellicor {

namespace {

constexpr int kToolBarHeight = 66;
constexpr int kLabelHeight = 24;

QTabBar* makeBottomTabs(const QString& objectName, const QStringList& captions, QWidget* parent) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(objectName);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    for (const QString& caption : captions)
        tabs->addTab(caption);
    return tabs;
}

// A toolbar that scrolls sideways when the pane is too narrow for its buttons.
QScrollArea* makeScroller(const QString& objectName, QWidget* panel, QWidget* parent) {
    auto* scroller = new QScrollArea(parent);
    scroller->setObjectName(objectName);
    scroller->setFixedHeight(kToolBarHeight);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setWidgetResizable(true);
    scroller->setWidget(panel);
    return scroller;
}

QLabel* makePaneLabel(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    label->setFixedHeight(kLabelHeight);
    label->setIndent(4);
    return label;
}

QToolButton* makeArrowButton(const QString& objectName, Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setFixedSize(22, 20);
    button->setEnabled(false);
    return button;
}

// A pane, top to bottom: toolbar, label, list (taking the room left), tabs.
void stackPane(QWidget* pane, std::initializer_list<QWidget*> parts) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);
    for (QWidget* part : parts)
        layout->addWidget(part, qobject_cast<QTreeWidget*>(part) ? 1 : 0);
}

} // namespace

void MainWindow::createPanes() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setHandleWidth(4);
    splitter_->setChildrenCollapsible(false);
    splitter_->setOpaqueResize(true);
    createGatewayPane();
    createFavouritePane();
    splitter_->addWidget(gatewayPane_);
    splitter_->addWidget(favouritePane_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({width() - 390 - splitter_->handleWidth(), 390});
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        settings_.gatewayPaneWidth = static_cast<std::uint16_t>(splitter_->sizes().value(0));
        settings_.favouritePaneWidth = static_cast<std::uint16_t>(splitter_->sizes().value(1));
    });
    setCentralWidget(splitter_);
}

void MainWindow::createGatewayPane() {
    gatewayPane_ = new QWidget(this);
    gatewayPane_->setObjectName(QStringLiteral("TabControl1Pane"));
    gatewayPane_->setMinimumWidth(180);
    gatewayButtons_ = new QWidget;
    gatewayButtons_->setObjectName(QStringLiteral("Panel1"));
    gatewayToolBar_ = makeScroller(QStringLiteral("PageScroller1"), gatewayButtons_, gatewayPane_);
    gatewayListLabel_ =
        makePaneLabel(QStringLiteral("Label1"), QStringLiteral("当前Gateway列表"), gatewayPane_);
    moveUpButton_ = makeArrowButton(QStringLiteral("SpeedButton1"), Qt::UpArrow, gatewayListLabel_);
    moveDownButton_ =
        makeArrowButton(QStringLiteral("SpeedButton2"), Qt::DownArrow, gatewayListLabel_);
    placeArrowButtons();
    gatewayList_ = makeReportListView(QStringLiteral("ListView1"),
                                      {{QStringLiteral("名称"), 135},
                                       {QStringLiteral("时区"), 36},
                                       {QStringLiteral("地址"), 120},
                                       {QStringLiteral("连接时间"), 66}},
                                      gatewayPane_);
    gatewayList_->setToolTip(QStringLiteral("双击Gateway可将其设为默认"));
    gatewayList_->setItemDelegateForColumn(0, new DefaultMarkDelegate(gatewayList_));
    gameTabs_ = makeBottomTabs(QStringLiteral("TabControl1"),
                               {QString::fromLatin1(kGameNames[gkWarCraft3]),
                                QString::fromLatin1(kGameNames[gkDiablo2]),
                                QString::fromLatin1(kGameNames[gkStarCraft])},
                               gatewayPane_);

    stackPane(gatewayPane_, {gatewayToolBar_, gatewayListLabel_, gatewayList_, gameTabs_});

    connect(gameTabs_, &QTabBar::currentChanged, this,
            [this] { guarded([this] { switchGame(true); }); });
    connect(gatewayList_, &QTreeWidget::itemSelectionChanged, this,
            [this] { guarded([this] { updateCommandStates(); }); });
    connect(gatewayList_, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { editing_->setDefaultGateway(); }); });
    connect(gatewayList_, &QWidget::customContextMenuRequested, this, &MainWindow::showGatewayMenu);
    connect(moveUpButton_, &QToolButton::clicked, this,
            [this] { guarded([this] { editing_->moveGatewayUp(); }); });
    connect(moveDownButton_, &QToolButton::clicked, this,
            [this] { guarded([this] { editing_->moveGatewayDown(); }); });
}

void MainWindow::createFavouritePane() {
    favouritePane_ = new QWidget(this);
    favouritePane_->setObjectName(QStringLiteral("TabControl2Pane"));
    favouritePane_->setMinimumWidth(180);
    favouriteButtons_ = new QWidget;
    favouriteButtons_->setObjectName(QStringLiteral("Panel2"));
    favouriteToolBar_ =
        makeScroller(QStringLiteral("PageScroller2"), favouriteButtons_, favouritePane_);
    favouriteListLabel_ =
        makePaneLabel(QStringLiteral("Label2"), QStringLiteral("常用Gateway列表"), favouritePane_);
    favouriteList_ = makeReportListView(QStringLiteral("ListView2"),
                                        {{QStringLiteral("名称"), 110},
                                         {QStringLiteral("时区"), 36},
                                         {QStringLiteral("地址"), 110},
                                         {QStringLiteral("服务器类型"), 75},
                                         {QStringLiteral("说明"), 86}},
                                        favouritePane_);
    categoryTabs_ = makeBottomTabs(
        QStringLiteral("TabControl2"),
        {QStringLiteral("国内"), QStringLiteral("国外"), QStringLiteral("教育网")}, favouritePane_);

    stackPane(favouritePane_,
              {favouriteToolBar_, favouriteListLabel_, favouriteList_, categoryTabs_});

    connect(categoryTabs_, &QTabBar::currentChanged, this,
            [this] { guarded([this] { showFavouriteCategory(); }); });
    connect(favouriteList_, &QTreeWidget::itemSelectionChanged, this,
            [this] { guarded([this] { updateFavouriteCommands(); }); });
    connect(favouriteList_, &QWidget::customContextMenuRequested, this,
            &MainWindow::showFavouriteMenu);
}

// The arrow buttons sit on the list label, whether or not the toolbar above it shows.
void MainWindow::placeArrowButtons() {
    moveUpButton_->move(108, 2);
    moveDownButton_->move(150, 2);
}

} // namespace vellicor
