/*
 * Picks the rows each test command runs on, ascending and within both rowCount and the table's
 * capacity. The two Note-based picks share rowsWhere, which walks the rows and keeps those whose
 * Note passes a predicate.
 */
#include "tester/TestRowChoice.h"

#include <algorithm>
#include <numeric>

namespace vellicor {

namespace {

int rowsInTable(int rowCount) {
    // Caps the count to 0..kCurrentCapacity, so a larger count never indexes past the gateway
    // table and a negative one gives no rows.
    return std::clamp(rowCount, 0, kCurrentCapacity);
}

template <typename Keep>
std::vector<int> rowsWhere(const CurrentGatewayTable& gateways, int rowCount, Keep keep) {
    std::vector<int> rows;
    for (int row = 0; row < rowsInTable(rowCount); ++row)
        if (keep(gateways[row].Note.view()))
            rows.push_back(row);
    return rows;
}

} // namespace

std::vector<int> selectedTestRows(std::vector<int> selection, int rowCount) {
    // Drops rows outside the table, then sorts and removes duplicates: {5, 1, 1, -2} with 3 rows
    // gives {1}.
    std::erase_if(selection, [&](int row) { return row < 0 || row >= rowsInTable(rowCount); });
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    return selection;
}

std::vector<int> allTestRows(int rowCount) {
    std::vector<int> rows(rowsInTable(rowCount));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

std::vector<int> untestedRows(const CurrentGatewayTable& gateways, int rowCount) {
    return rowsWhere(gateways, rowCount, [](std::string_view note) { return note.empty(); });
}

std::vector<int> notConnectedRows(const CurrentGatewayTable& gateways, int rowCount) {
    return rowsWhere(gateways, rowCount, [](std::string_view note) {
        // A Note starting with a digit is a connect time such as "42ms"; any other Note, such as a
        // timeout or failure text, counts as not connected.
        return note.empty() || note.front() < '0' || note.front() > '9';
    });
}

} // namespace vellicor
