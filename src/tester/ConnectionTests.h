#pragma once

#include "data/ProgramSettingsTable.h"
#include "tester/ConnectionTester.h"

#include <cstdint>
#include <vector>

namespace vellicor {

class ConnectionTestsView;
class CurrentList;

// The four test commands of the current list and the Test/Stop state.
class ConnectionTests {
public:
    ConnectionTests(CurrentList& list, ConnectionTestsView& view, ConnectionTester::Poster post);

    // The Test button: tests the selected rows, or stops while tests run.
    void testSelectedGateways();
    void testAllGateways();
    void testUntestedGateways();
    void testUnconnectedGateways();
    void stopTests() { tester_.stopTests(); }

    // The current list is about to be replaced by another game's.
    void currentListReplaced() { tester_.currentListReplaced(); }
    // At exit, so that no outcome arrives while the window goes.
    void shutdown() { tester_.shutdown(); }

    std::uint8_t activeTests() const { return tester_.activeTests(); }
    int timeOut() const { return timeOutMs_; }
    void setTimeOut(int milliseconds) { timeOutMs_ = milliseconds; }

private:
    void startTests(const std::vector<int>& rows);

    CurrentList& list_;
    ConnectionTestsView& view_;
    int timeOutMs_ = defaultNumber(Setting::ConnectionTimeOut);
    ConnectionTester tester_;
};

} // namespace vellicor
