#pragma once

#include "tester/TestOutcome.h"

#include <string>

namespace vellicor {

// What the connection tester needs of the current list's pane. Every call comes on the UI thread.
class TestResultView {
public:
    virtual int rowCount() const = 0;
    // The row's connection-time cell, UTF-8; empty text empties the cell.
    virtual void setResultCell(int row, const std::string& text) = 0;
    // The outcome behind the cell just set, for a view that tells more than the cell; the
    // window's list shows the cell alone.
    virtual void outcomeShown(int /*row*/, const TestOutcome& /*outcome*/) {}
    // The last running test has ended (ActiveTests fell to 0): update the command states.
    virtual void testsEnded() = 0;

protected:
    ~TestResultView() = default;
};

} // namespace vellicor
