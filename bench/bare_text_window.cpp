// A second floor for the start-up bench: a bare Qt window that shows Chinese text as the
// program does (its font, a list with a header), so that the font set-up a window with any
// Chinese text pays is counted in the floor, not in the program.
#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC")});
    QApplication::setFont(font);
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("名称"), QStringLiteral("时区"), QStringLiteral("服务器地址")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("北京电信")));
    QTreeView window;
    window.setModel(&model);
    window.resize(792, 500);
    window.show();
    return app.exec();
}
