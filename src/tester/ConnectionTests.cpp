/*
 * Connects the four test commands to a ConnectionTester: each command picks its rows with the
 * TestRowChoice functions, starts them with the current time-out, and then refreshes the command
 * states.
 */
#include "tester/ConnectionTests.h"

#include "data/CurrentList.h"
#include "tester/ConnectionTestsView.h"
#include "tester/TestRowChoice.h"

namespace vellicor {

ConnectionTests::ConnectionTests(CurrentList& list, ConnectionTestsView& view,
                                 ConnectionTester::Poster post)
    : list_(list), view_(view), tester_(list, view, std::move(post)) {}

void ConnectionTests::testSelectedGateways() {
    // While tests run, the Test button stops them instead of starting more.
    if (activeTests() > 0) {
        stopTests();
        view_.updateCommandStates();
        return;
    }
    startTests(selectedTestRows(view_.selectedRows(), list_.count()));
}

void ConnectionTests::testAllGateways() {
    startTests(allTestRows(list_.count()));
}

void ConnectionTests::testUntestedGateways() {
    startTests(untestedRows(list_.records(), list_.count()));
}

void ConnectionTests::testUnconnectedGateways() {
    startTests(notConnectedRows(list_.records(), list_.count()));
}

void ConnectionTests::startTests(const std::vector<int>& rows) {
    // An empty list starts nothing and leaves the command states as they are.
    if (list_.isEmpty())
        return;
    // The started count is not used; the states are refreshed in every case.
    tester_.startTests(rows, timeOutMs_);
    view_.updateCommandStates();
}

} // namespace vellicor
