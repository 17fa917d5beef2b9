#include "app/MainWindow.h"

#include "app/PictureButton.h"
#include "app/Pictures.h"
#include "app/ReportListView.h"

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
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(4);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    createGatewayPane();
    createFavouritePane();
    Splitter1->addWidget(TabControl1);
    Splitter1->addWidget(TabControl2);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({width() - 390 - Splitter1->handleWidth(), 390});
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        GatewayPaneWidth = static_cast<std::uint16_t>(Splitter1->sizes().value(0));
        FavouritePaneWidth = static_cast<std::uint16_t>(Splitter1->sizes().value(1));
    });
    setCentralWidget(Splitter1);
}

void MainWindow::createGatewayPane() {
    TabControl1 = new QWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1Pane"));
    TabControl1->setMinimumWidth(180);
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    PageScroller1 = makeScroller(QStringLiteral("PageScroller1"), Panel1, TabControl1);
    Label1 =
        makePaneLabel(QStringLiteral("Label1"), QStringLiteral("当前Gateway列表"), TabControl1);
    SpeedButton1 = makeArrowButton(QStringLiteral("SpeedButton1"), Qt::UpArrow, Label1);
    SpeedButton2 = makeArrowButton(QStringLiteral("SpeedButton2"), Qt::DownArrow, Label1);
    placeArrowButtons();
    ListView1 = makeReportListView(QStringLiteral("ListView1"),
                                   {{QStringLiteral("名称"), 135},
                                    {QStringLiteral("时区"), 36},
                                    {QStringLiteral("地址"), 120},
                                    {QStringLiteral("连接时间"), 66}},
                                   TabControl1);
    ListView1->setToolTip(QStringLiteral("双击Gateway可将其设为默认"));
    TabControl1Tabs = makeBottomTabs(
        QStringLiteral("TabControl1"),
        {QStringLiteral("WarCraft III"), QStringLiteral("Diablo II"), QStringLiteral("StarCraft")},
        TabControl1);

    stackPane(TabControl1, {PageScroller1, Label1, ListView1, TabControl1Tabs});

    connect(TabControl1Tabs, &QTabBar::currentChanged, this,
            [this] { guarded([this] { TabControl1Change(TabControl1Tabs); }); });
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this,
            [this] { guarded([this] { ListView1SelectItem(); }); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { ListView1DblClick(); }); });
    connect(ListView1, &QWidget::customContextMenuRequested, this, &MainWindow::showListMenu);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { guarded([this] { SpeedButton2Click(); }); });
}

void MainWindow::createFavouritePane() {
    TabControl2 = new QWidget(this);
    TabControl2->setObjectName(QStringLiteral("TabControl2Pane"));
    TabControl2->setMinimumWidth(180);
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    PageScroller2 = makeScroller(QStringLiteral("PageScroller2"), Panel2, TabControl2);
    Label2 =
        makePaneLabel(QStringLiteral("Label2"), QStringLiteral("常用Gateway列表"), TabControl2);
    ListView2 = makeReportListView(QStringLiteral("ListView2"),
                                   {{QStringLiteral("名称"), 110},
                                    {QStringLiteral("时区"), 36},
                                    {QStringLiteral("地址"), 110},
                                    {QStringLiteral("服务器类型"), 75},
                                    {QStringLiteral("说明"), 86}},
                                   TabControl2);
    TabControl2Tabs = makeBottomTabs(
        QStringLiteral("TabControl2"),
        {QStringLiteral("国内"), QStringLiteral("国外"), QStringLiteral("教育网")}, TabControl2);

    stackPane(TabControl2, {PageScroller2, Label2, ListView2, TabControl2Tabs});

    connect(TabControl2Tabs, &QTabBar::currentChanged, this,
            [this] { guarded([this] { TabControl2Change(); }); });
    connect(ListView2, &QTreeWidget::itemSelectionChanged, this,
            [this] { guarded([this] { ListView2SelectItem(); }); });
    connect(ListView2, &QWidget::customContextMenuRequested, this, &MainWindow::showFavouriteMenu);
}

// The arrow buttons sit on the list label, whether or not the toolbar above it shows.
void MainWindow::placeArrowButtons() {
    SpeedButton1->move(108, 2);
    SpeedButton2->move(150, 2);
}

void MainWindow::createToolBars() {
    struct ButtonRow {
        int number;
        const char* caption;
        const char* hint;
        PictureButtonKind kind;
        QMenu* menu;
        void (MainWindow::*handler)();
        int picture;
    };
    const ButtonRow rows[] = {
        {0, "运行游戏", "运行游戏", PictureButtonKind::Combo, PopupMenu2, &MainWindow::N2Click, -1},
        {1, "添加", "添加Gateway", PictureButtonKind::Command, nullptr, &MainWindow::Button1Click,
         mpAdd},
        {2, "修改", "修改Gateway", PictureButtonKind::Command, nullptr, &MainWindow::Button2Click,
         mpChange},
        {3, "删除", "删除所选Gateway", PictureButtonKind::Command, nullptr,
         &MainWindow::Button3Click, mpDelete},
        {4, "测试", "测试Gateway", PictureButtonKind::Combo, PopupMenu4, &MainWindow::N6Click,
         mpTest},
        {5, "导出", "导出Gateway到注册表", PictureButtonKind::Menu, PopupMenu3, nullptr, mpExport},
        {6, "复制到", "复制所选Gateway到其它列表", PictureButtonKind::Menu, PopupMenu1, nullptr,
         mpCopy},
        {7, "设置", "设置程序选项和游戏文件", PictureButtonKind::Command, nullptr,
         &MainWindow::Button7Click, mpSettings},
        {11, " 添加到||当前列表", "添加所选常用Gateway到当前列表", PictureButtonKind::Command,
         nullptr, &MainWindow::Button11Click, mpAdd},
        {12, "删除", "删除所选Gateway", PictureButtonKind::Command, nullptr,
         &MainWindow::Button12Click, mpDelete},
        {13, "修改说明", "修改Gateway说明和所支持游戏", PictureButtonKind::Command, nullptr,
         &MainWindow::Button13Click, mpChange},
        {14, "导出列表", "导出所有常用Gateway到列表文件", PictureButtonKind::Command, nullptr,
         &MainWindow::Button14Click, mpExport},
        {15, "导入列表", "从列表文件导入Gateway到常用列表", PictureButtonKind::Command, nullptr,
         &MainWindow::Button15Click, mpImport},
        {16, "服务器说明", "关于服务器类型的说明", PictureButtonKind::Command, nullptr,
         &MainWindow::Button16Click, mpInformation},
    };

    auto* left = new QHBoxLayout(Panel1);
    auto* right = new QHBoxLayout(Panel2);
    for (QHBoxLayout* layout : {left, right}) {
        layout->setContentsMargins(2, 1, 2, 1);
        layout->setSpacing(1);
    }
    for (const ButtonRow& row : rows) {
        QWidget* panel = row.number < 10 ? Panel1 : Panel2;
        // "||" marks the line break of a two-line caption.
        QString caption = QString::fromUtf8(row.caption);
        caption.replace(QStringLiteral("||"), QStringLiteral("\n"));
        auto* button = new PictureButton(QStringLiteral("Button%1").arg(row.number), caption,
                                         QString::fromUtf8(row.hint), panel);
        button->setKind(row.kind, row.menu);
        if (row.picture >= 0)
            button->setIcon(buttonIcon(row.picture));
        if (row.handler) {
            const auto handler = row.handler;
            connect(button, &QToolButton::clicked, this,
                    [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        }
        Buttons[static_cast<std::size_t>(row.number)] = button;
        (row.number < 10 ? left : right)->addWidget(button);
        if (row.number == 0) {
            button->setIconSize(QSize(32, 32));
            auto* divider = new QFrame(Panel1);
            divider->setObjectName(QStringLiteral("Divider1"));
            divider->setFrameShape(QFrame::VLine);
            divider->setFrameShadow(QFrame::Sunken);
            left->addWidget(divider);
        }
    }
    left->addStretch(1);
    right->addStretch(1);
}

} // namespace vellicor
