#pragma once

#include <string>

namespace vellicor {

// What the connection tester needs of the current list's pane. Every call comes on the UI thread.
class TestResultView {
public:
    virtual int rowCount() const = 0;
    // The row's connection-time cell, UTF-8; empty text empties the cell.
    virtual void setResultCell(int row, const std::string& text) = 0;
    // The last running test has ended (ActiveTests fell to 0): update the command states.
    virtual void testsEnded() = 0;

protected:
    ~TestResultView() = default;
};

} // namespace vellicor
