#include "app/MainWindow.h"

#include "app/Pictures.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTreeWidget>

namespace vellicor {

namespace {

using Handler = void (MainWindow::*)();

QMenu* makeMenu(const char* objectName, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

QMenu* addSubmenu(QMenu* menu, const char* objectName, const char* caption, int icon = -1) {
    QMenu* submenu = menu->addMenu(QString::fromUtf8(caption));
    submenu->setObjectName(QString::fromLatin1(objectName));
    submenu->menuAction()->setObjectName(QString::fromLatin1(objectName));
    if (icon >= 0)
        submenu->setIcon(menuIcon(icon));
    return submenu;
}

void addSeparator(QMenu* menu) {
    menu->addSeparator();
}

// Every action that has a shortcut, in a menu and its submenus.
QList<QAction*> shortcutActions(QMenu* menu) {
    QList<QAction*> found;
    if (!menu)
        return found;
    for (QAction* action : menu->actions()) {
        if (action->menu())
            found += shortcutActions(action->menu());
        else if (!action->shortcut().isEmpty())
            found << action;
    }
    return found;
}

// A list's menu also carries its shortcuts, so only the shown menu's keys act.
void switchListMenu(QTreeWidget* list, QMenu*& shown, QMenu* next) {
    if (shown == next)
        return;
    for (QAction* old : shortcutActions(shown))
        list->removeAction(old);
    shown = next;
    list->addActions(shortcutActions(next));
}

} // namespace

void MainWindow::createMenus() {
    const auto item = [this](QMenu* menu, const char* objectName, const char* caption,
                             Handler handler, const char* shortcut = nullptr, int icon = -1) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(objectName));
        if (shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        if (icon >= 0)
            action->setIcon(menuIcon(icon));
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
        return action;
    };

    PopupMenu1 = makeMenu("PopupMenu1", this);
    item(PopupMenu1, "N1", "常用列表", &MainWindow::N1Click, nullptr, mpFavourites);
    item(PopupMenu1, "G1", "Diablo II", &MainWindow::G1Click, nullptr, mpDiablo2);
    item(PopupMenu1, "G2", "StarCraft", &MainWindow::G2Click, nullptr, mpStarCraft);

    PopupMenu2 = makeMenu("PopupMenu2", this);
    item(PopupMenu2, "N2", "运行WarCraft III", &MainWindow::N2Click, nullptr, mpWarCraft3);
    item(PopupMenu2, "N3", "改变运行文件", &MainWindow::N3Click, nullptr, mpChangeExecutable);

    PopupMenu3 = makeMenu("PopupMenu3", this);
    item(PopupMenu3, "N4", "导出所选Gateway到注册表文件", &MainWindow::N4Click);
    item(PopupMenu3, "N5", "导出所有Gateway到注册表文件", &MainWindow::N5Click);

    PopupMenu4 = makeMenu("PopupMenu4", this);
    item(PopupMenu4, "N6", "测试所选Gateway            ", &MainWindow::N6Click);
    item(PopupMenu4, "N7", "测试所有Gateway    ", &MainWindow::N7Click);
    item(PopupMenu4, "N17", "测试所有未测Gateway", &MainWindow::N17Click);
    item(PopupMenu4, "Gateway6", "测试所有未连接上Gateway", &MainWindow::Gateway6Click);

    PopupMenu5 = makeMenu("PopupMenu5", this);
    item(PopupMenu5, "N8", "关于(&A)", &MainWindow::N8Click);
    item(PopupMenu5, "J1", "我的主页(&H)", &MainWindow::J1Click);
    addSeparator(PopupMenu5);
    item(PopupMenu5, "X1", "退出(&X)", &MainWindow::X1Click);

    PopupMenu6 = makeMenu("PopupMenu6", this);
    item(PopupMenu6, "A1", "添加(&A)", &MainWindow::Button1Click, "F2", mpAdd);
    QMenu* testAll = addSubmenu(PopupMenu6, "Gateway1", "测试(&D)", mpTest);
    item(testAll, "GatewayG1", "测试全部Gateway(&G)", &MainWindow::N7Click, "F5");
    item(testAll, "GatewayU2", "所有未测Gateway(&U)", &MainWindow::N17Click);
    item(testAll, "GatewayD2", "所有未连接上Gateway(&D)", &MainWindow::Gateway6Click);
    item(PopupMenu6, "Gateway2", "全部导出到注册表文件(&E)", &MainWindow::N5Click, nullptr,
         mpExport);
    addSeparator(PopupMenu6);
    item(PopupMenu6, "C1", "设置(&C)", &MainWindow::Button7Click, "F6");

    PopupMenu7 = makeMenu("PopupMenu7", this);
    item(PopupMenu7, "S1", "设为默认(&S)", &MainWindow::ListView1DblClick);
    item(PopupMenu7, "M1", "修改(&M)", &MainWindow::Button2Click, "F3", mpChange);
    item(PopupMenu7, "N10", "删除(&R)", &MainWindow::Button3Click, "F4", mpDelete);
    QMenu* test = addSubmenu(PopupMenu7, "D1", "测试(&D)", mpTest);
    item(test, "Gateway3", "所选Gateway(&C)", &MainWindow::N6Click, "F5");
    item(test, "GatewayA1", "所有Gateway(&A)", &MainWindow::N7Click);
    item(test, "GatewayU1", "所有未测Gateway(&U)", &MainWindow::N17Click);
    item(test, "GatewayD1", "所有未连接上Gateway(&D)", &MainWindow::Gateway6Click);
    QMenu* exportTo = addSubmenu(PopupMenu7, "N11", "导出到注册表(&E)", mpExport);
    item(exportTo, "Gateway4", "所选Gateway(&C)", &MainWindow::N4Click);
    item(exportTo, "Gateway5", "所有Gateway(&A)", &MainWindow::N5Click);
    QMenu* copyTo = addSubmenu(PopupMenu7, "N12", "复制到(&C)", mpCopy);
    item(copyTo, "N13", "常用列表(&L)", &MainWindow::N1Click, nullptr, mpFavourites);
    item(copyTo, "G11", "Diablo II", &MainWindow::G1Click, nullptr, mpDiablo2);
    item(copyTo, "G12", "StarCraft", &MainWindow::G2Click, nullptr, mpStarCraft);
    item(PopupMenu7, "MenuItem1", "添加(&A)", &MainWindow::Button1Click, "F2", mpAdd);
    addSeparator(PopupMenu7);
    item(PopupMenu7, "C2", "设置(&C)", &MainWindow::Button7Click, "F6");

    PopupMenu9 = makeMenu("PopupMenu9", this);
    item(PopupMenu9, "N14", "导出列表(&E)", &MainWindow::Button14Click, nullptr, mpExport);
    item(PopupMenu9, "I1", "导入列表(&I)", &MainWindow::Button15Click, nullptr, mpImport);
    addSeparator(PopupMenu9);
    item(PopupMenu9, "S2", "服务器说明(&S)", &MainWindow::Button16Click, "F8");

    PopupMenu10 = makeMenu("PopupMenu10", this);
    item(PopupMenu10, "N16", "添加到当前列表(&A)", &MainWindow::Button11Click, "F2", mpAdd);
    item(PopupMenu10, "R1", "删除(&R)", &MainWindow::Button12Click, "F4", mpDelete);
    item(PopupMenu10, "M2", "修改说明(&M)", &MainWindow::Button13Click, "F3", mpChange);
    addSeparator(PopupMenu10);
    item(PopupMenu10, "MenuItem3", "导出列表(&E)", &MainWindow::Button14Click, nullptr, mpExport);
    item(PopupMenu10, "MenuItem13", "导入列表(&I)", &MainWindow::Button15Click, nullptr, mpImport);
    addSeparator(PopupMenu10);
    item(PopupMenu10, "S3", "服务器说明(&S)", &MainWindow::Button16Click, "F8");
}

void MainWindow::setListMenu(QMenu* menu) {
    switchListMenu(ListView1, ListView1Menu, menu);
}

void MainWindow::setFavouriteMenu(QMenu* menu) {
    switchListMenu(ListView2, ListView2Menu, menu);
}

void MainWindow::showListMenu(const QPoint& position) {
    if (ListView1Menu)
        ListView1Menu->popup(ListView1->viewport()->mapToGlobal(position));
}

void MainWindow::showFavouriteMenu(const QPoint& position) {
    if (ListView2Menu)
        ListView2Menu->popup(ListView2->viewport()->mapToGlobal(position));
}

} // namespace vellicor
