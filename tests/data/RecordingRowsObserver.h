/*
 * Test double for RowsObserver that turns each notice into one short text line and appends it to a
 * public vector, so a test can compare the whole sequence of notices with one equality check.
 */
#pragma once

#include "data/RowsObserver.h"

#include <string>
#include <vector>

namespace vellicor::testing {

// Writes down each notice a list gives, in order, as "reset", "appended 1", "removed 1 3",
// "changed 0-4" or "rewritten 1-2".
class RecordingRowsObserver : public RowsObserver {
public:
    void rowsReset() override { notices.push_back("reset"); }
    void rowsAppended(int count) override {
        notices.push_back("appended " + std::to_string(count));
    }
    void rowsRemoved(std::span<const int> rows) override {
        std::string text = "removed";
        for (int row : rows)
            text += " " + std::to_string(row);
        notices.push_back(text);
    }
    void rowsChanged(int first, int last) override {
        notices.push_back(range("changed", first, last));
    }
    void rowsRewritten(int first, int last) override {
        notices.push_back(range("rewritten", first, last));
    }

    // Public so a test can compare it directly against an expected list; nothing in this class
    // ever clears it.
    std::vector<std::string> notices;

private:
    static std::string range(const char* what, int first, int last) {
        return std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last);
    }
};

} // namespace vellicor::testing
