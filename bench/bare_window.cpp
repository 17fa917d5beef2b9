// The floor of the start-up bench: a bare Qt window, shown and left to run.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(792, 500);
    window.show();
    return app.exec();
}
