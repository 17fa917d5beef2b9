#pragma once

#include "tester/TestResultView.h"

#include <vector>

namespace vellicor {

// What the test commands need of the current list's view beyond the results.
class ConnectionTestsView : public TestResultView {
public:
    virtual std::vector<int> selectedRows() const = 0; // ascending
    virtual void updateCommandStates() = 0;

protected:
    ~ConnectionTestsView() = default;
};

} // namespace vellicor
