#pragma once

#include <vector>

namespace vellicor {

// What the editing commands need of the current list's pane. Its rows show the records of the
// current list by index and follow the list's changes by themselves.
class EditingView {
public:
    virtual std::vector<int> selectedRows() const = 0; // ascending
    virtual bool testsRunning() const = 0;
    virtual void moveSelection(int from, int to) = 0; // and keeps the new row in sight
    virtual void updateCommandStates() = 0;

protected:
    ~EditingView() = default;
};

} // namespace vellicor
