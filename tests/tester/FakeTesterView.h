#pragma once

#include "data/GatewayTables.h"
#include "tester/TestResultView.h"

#include <chrono>
#include <string>
#include <vector>

namespace vellicor::testing {

// The current list as the tester sees it: cells by row, each write with its time.
class FakeTesterView : public TestResultView {
public:
    struct Write {
        int row;
        std::string text;
        std::chrono::steady_clock::time_point at;
    };

    int rows = 0;
    std::vector<std::string> cells = std::vector<std::string>(kCurrentCapacity);
    std::vector<Write> writes;
    int endedCalls = 0;

    int rowCount() const override { return rows; }
    void setResultCell(int row, const std::string& text) override {
        cells.at(row) = text;
        writes.push_back({row, text, std::chrono::steady_clock::now()});
    }
    void testsEnded() override { ++endedCalls; }

    // When row last received text, or nothing when it never did.
    const Write* lastWrite(int row) const {
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            if (it->row == row)
                return &*it;
        return nullptr;
    }
};

} // namespace vellicor::testing
