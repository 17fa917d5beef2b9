#pragma once

#include <vector>

namespace vellicor {

// What the editing commands need of the current list's view; the main window
// implements it. Rows show the records of the current list by index.
class EditingView {
public:
    virtual std::vector<int> selectedRows() const = 0; // ascending
    virtual bool testsRunning() const = 0;
    virtual void appendRow() = 0;          // the list's last record, result cell empty
    virtual void refreshRow(int row) = 0;  // every cell from the record
    virtual void refreshName(int row) = 0; // the name cell with the default mark
    virtual void refreshTimeZone(int row) = 0;
    virtual void removeRow(int row) = 0;
    virtual void moveSelection(int from, int to) = 0; // and keeps the new row in sight
    virtual void updateCommandStates() = 0;

protected:
    ~EditingView() = default;
};

} // namespace vellicor
