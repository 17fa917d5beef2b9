/*
 * Gives twelve click handlers one shared response: each one only calls commandNotBuiltYet(), so
 * what the user is told for any of them is decided there.
 */
#include "app/MainWindow.h"

// Commands whose behaviour is still to come; each tells the user so.
namespace vellicor {

void MainWindow::N1Click() {
    commandNotBuiltYet();
}
void MainWindow::G1Click() {
    commandNotBuiltYet();
}
void MainWindow::G2Click() {
    commandNotBuiltYet();
}
void MainWindow::Button11Click() {
    commandNotBuiltYet();
}
void MainWindow::Button12Click() {
    commandNotBuiltYet();
}
void MainWindow::Button13Click() {
    commandNotBuiltYet();
}
void MainWindow::Button14Click() {
    commandNotBuiltYet();
}
void MainWindow::Button15Click() {
    commandNotBuiltYet();
}
void MainWindow::Button16Click() {
    commandNotBuiltYet();
}
void MainWindow::N2Click() {
    commandNotBuiltYet();
}
void MainWindow::N3Click() {
    commandNotBuiltYet();
}
void MainWindow::Button7Click() {
    commandNotBuiltYet();
}

} // namespace vellicor
