/*
 * Plans and applies the merge of a .reg file's gateway list into the current list. planImport
 * passes the list's records, count and default to planGatewayImport. applyImport replays the
 * plan's additions and its default. changesList tells whether applying the plan would alter
 * anything.
 */
#include "data/GatewayListImport.h"

#include "data/CurrentList.h"
#include "data/RegFileContent.h"

#include <stdexcept>

namespace vellicor {

GatewayImportPlan planImport(const CurrentList& list, const RegFileGatewayList& file,
                             bool takeFileDefault) {
    return planGatewayImport(list.records(), list.count(), list.defaultIndex(), file.gateways,
                             file.defaultRow, takeFileDefault);
}

void applyImport(const GatewayImportPlan& plan, CurrentList& list) {
    // This is the count the list had when the plan was made: for a plan with rowCount 7 and 2
    // added, the list must hold 5 now.
    const int first = plan.rowCount - static_cast<int>(plan.added.size());
    if (!list.isLoaded() || first != list.count())
        throw std::invalid_argument("the import plan was made for another list");
    for (const CurrentGateway& gateway : plan.added)
        if (!list.append(gateway))
            throw std::invalid_argument("the import plan was made for another list");
    // setDefault is called only when the planned default differs from the list's current one.
    if (plan.defaultIndex != list.defaultIndex())
        list.setDefault(plan.defaultIndex);
}

bool changesList(const GatewayImportPlan& plan, const CurrentList& list) {
    return !plan.added.empty() || plan.defaultIndex != list.defaultIndex();
}

} // namespace vellicor
