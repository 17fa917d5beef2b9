#pragma once

#include <span>

namespace vellicor {

// Told of each change of a list's rows right after it is made, so that a view of the list can
// follow. Rows are numbered as they were before the change.
class RowsObserver {
public:
    virtual void rowsReset() = 0;                            // every row anew
    virtual void rowsAppended(int count) = 0;                // after the last row
    virtual void rowsRemoved(std::span<const int> rows) = 0; // ascending
    virtual void rowsChanged(int first, int last) = 0;       // fields of the rows
    // Records replaced whole: what is shown beside a row is its record's own again.
    virtual void rowsRewritten(int first, int last) = 0;

protected:
    ~RowsObserver() = default;
};

// The observer a list tells. A copy of the list starts without one; a list assigned to keeps
// its own.
class RowsObserverSlot {
public:
    RowsObserverSlot() = default;
    RowsObserverSlot(const RowsObserverSlot&) {}
    RowsObserverSlot& operator=(const RowsObserverSlot&) { return *this; }

    void set(RowsObserver* observer) { observer_ = observer; }
    RowsObserver* get() const { return observer_; }
    template <typename Notice> void tell(Notice&& notice) const {
        if (observer_)
            notice(*observer_);
    }

private:
    RowsObserver* observer_ = nullptr;
};

} // namespace vellicor
