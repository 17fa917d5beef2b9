#pragma once

#include "data/GatewayTables.h"

#include <vector>

namespace vellicor {

// The rows each test command picks, in ascending order, all below rowCount.

// The selected rows (the list view's selection, in any order).
std::vector<int> selectedTestRows(std::vector<int> selection, int rowCount);
// Every row.
std::vector<int> allTestRows(int rowCount);
// Rows whose gateway is untested: empty Note.
std::vector<int> untestedRows(const CurrentGatewayTable& gateways, int rowCount);
// Rows whose gateway is not known to connect: Note empty or not starting with an ASCII digit.
std::vector<int> notConnectedRows(const CurrentGatewayTable& gateways, int rowCount);

} // namespace vellicor
