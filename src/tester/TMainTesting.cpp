/*
 * Wires TMain's test commands to the connection tester. The rows come from the TestRowChoice
 * functions and are started with ConnectionTimeOut. Results arrive through setResultCell, the end
 * through testsEnded, and each start, stop or end refreshes command states via
 * ListView1SelectItem.
 */
#include "app/TMain.h"

#include "app/ReportListView.h"
#include "tester/TConnectionTester.h"
#include "tester/TestRowChoice.h"

#include <QTreeWidget>

namespace vellicor {

std::uint8_t TMain::activeTests() const { return tester_->activeTests(); }

// The Test button: tests the selected rows, or stops while tests run.
void TMain::N6Click() {
    // A click while tests run stops them rather than adding more.
    if (activeTests() > 0) {
        StopTests();
        ListView1SelectItem();
        return;
    }
    startTests(selectedTestRows(selectedRows(ListView1), rowCount()));
}

void TMain::N7Click() { startTests(allTestRows(rowCount())); }

void TMain::N17Click() { startTests(untestedRows(CurrentGateways, rowCount())); }

void TMain::Gateway6Click() { startTests(notConnectedRows(CurrentGateways, rowCount())); }

void TMain::StopTests() { tester_->stopTests(); }

void TMain::startTests(const std::vector<int>& rows) {
    // With no rows nothing starts and no refresh is made.
    if (rowCount() == 0)
        return;
    tester_->startTests(rows, ConnectionTimeOut);
    ListView1SelectItem();
}

void TMain::setResultCell(int row, const std::string& text) {
    // A row past the end yields a null item and is skipped; column 3 holds the connection time.
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row))
        item->setText(3, QString::fromUtf8(text));
}

void TMain::testsEnded() { ListView1SelectItem(); }

} // namespace vellicor
