#pragma once

#include "data/GatewayImportPlan.h"

namespace vellicor {

class CurrentList;
struct RegFileGatewayList;

// What merging a .reg file's list into the list would do; the list's default is replaced
// by the file's only when takeFileDefault asks for it.
GatewayImportPlan planImport(const CurrentList& list, const RegFileGatewayList& file,
                             bool takeFileDefault);

// Appends the plan's gateways to the list and moves the default as planned. Throws
// std::invalid_argument when the list is not the one the plan was made for.
void applyImport(const GatewayImportPlan& plan, CurrentList& list);

// True when applying the plan changes the list.
bool changesList(const GatewayImportPlan& plan, const CurrentList& list);

} // namespace vellicor
