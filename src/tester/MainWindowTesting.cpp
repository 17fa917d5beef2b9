/*
 * Connects the window's test commands to the connection tester. Each command picks its rows with
 * the TestRowChoice functions and passes them, with ConnectionTimeOut, to tester_. The tester
 * reports back through setResultCell and testsEnded. Every start, stop and end refreshes the
 * command states through ListView1SelectItem.
 */
#include "app/MainWindow.h"

#include "app/ReportListView.h"
#include "tester/ConnectionTester.h"
#include "tester/TestRowChoice.h"

#include <QTreeWidget>

namespace vellicor {

std::uint8_t MainWindow::activeTests() const {
    return tester_->activeTests();
}

// The Test button: tests the selected rows, or stops while tests run.
void MainWindow::N6Click() {
    // While any test runs, the same button stops the tests instead of starting more.
    if (activeTests() > 0) {
        StopTests();
        ListView1SelectItem();
        return;
    }
    startTests(selectedTestRows(selectedRows(ListView1), rowCount()));
}

void MainWindow::N7Click() {
    startTests(allTestRows(rowCount()));
}

void MainWindow::N17Click() {
    startTests(untestedRows(CurrentGateways, rowCount()));
}

void MainWindow::Gateway6Click() {
    startTests(notConnectedRows(CurrentGateways, rowCount()));
}

void MainWindow::StopTests() {
    tester_->stopTests();
}

void MainWindow::startTests(const std::vector<int>& rows) {
    // An empty list starts nothing, and the command states are not refreshed.
    if (rowCount() == 0)
        return;
    tester_->startTests(rows, ConnectionTimeOut);
    ListView1SelectItem();
}

void MainWindow::setResultCell(int row, const std::string& text) {
    // topLevelItem gives null for a row beyond the list, so such a row is ignored; column 3 is the
    // connection-time cell.
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row))
        item->setText(3, QString::fromUtf8(text));
}

void MainWindow::testsEnded() {
    ListView1SelectItem();
}

} // namespace vellicor
