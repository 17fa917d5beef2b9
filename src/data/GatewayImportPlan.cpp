/*
 * Works out how a file's gateways would merge into a current list without changing that list. Each
 * file gateway is judged in order against the existing rows, against the earlier file gateways and
 * against the row limit. rowOf then finds the file's default in the merged list.
 */
#include "data/GatewayImportPlan.h"

#include "data/GbkCharacters.h"

#include <stdexcept>
#include <string_view>

namespace vellicor {

namespace {

// The row of the merged list that holds the address, if any.
std::optional<int> rowOf(std::string_view address, const CurrentGatewayTable& table, int rowCount,
                         const std::vector<CurrentGateway>& added) {
    // Table rows from rowCount on are ignored, and added gateways are numbered after the existing
    // rows: with rowCount 5, the third added gateway is row 7.
    for (int row = 0; row < rowCount; ++row)
        if (gbkEqualIgnoringAsciiCase(table[static_cast<std::size_t>(row)].Address.view(), address))
            return row;
    for (std::size_t i = 0; i < added.size(); ++i)
        if (gbkEqualIgnoringAsciiCase(added[i].Address.view(), address))
            return rowCount + static_cast<int>(i);
    return std::nullopt;
}

bool isInFileBefore(std::span<const CurrentGateway> fileGateways, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i)
        if (gbkEqualIgnoringAsciiCase(fileGateways[i].Address.view(),
                                      fileGateways[index].Address.view()))
            return true;
    return false;
}

} // namespace

GatewayImportPlan planGatewayImport(const CurrentGatewayTable& table, int rowCount,
                                    std::uint8_t defaultIndex,
                                    std::span<const CurrentGateway> fileGateways,
                                    std::optional<int> fileDefaultRow, bool takeFileDefault) {
    if (rowCount < 0 || rowCount > kCurrentCapacity)
        throw std::invalid_argument("gateway count out of range");
    GatewayImportPlan plan;
    for (std::size_t i = 0; i < fileGateways.size(); ++i) {
        CurrentGateway gateway = fileGateways[i];
        gateway.Note.clear();
        const std::string_view address = gateway.Address.view();
        // The tests run in this order, so a gateway with no address is never called a duplicate,
        // and one already in the list is reported that way even when the file repeats it.
        if (address.empty())
            plan.skipped.push_back({gateway, ImportSkipReason::NoAddress});
        else if (rowOf(address, table, rowCount, {}))
            plan.skipped.push_back({gateway, ImportSkipReason::AlreadyInList});
        else if (isInFileBefore(fileGateways, i))
            plan.skipped.push_back({gateway, ImportSkipReason::DuplicateInFile});
        else if (rowCount + static_cast<int>(plan.added.size()) < kMaxCurrentGateways)
            plan.added.push_back(gateway);
        else
            plan.leftOut.push_back(gateway);
    }
    plan.rowCount = rowCount + static_cast<int>(plan.added.size());
    plan.defaultIndex = defaultIndex;
    if (takeFileDefault) {
        const bool named = fileDefaultRow && *fileDefaultRow >= 0 &&
                           static_cast<std::size_t>(*fileDefaultRow) < fileGateways.size();
        const std::optional<int> row =
            named ? rowOf(fileGateways[static_cast<std::size_t>(*fileDefaultRow)].Address.view(),
                          table, rowCount, plan.added)
                  : std::nullopt;
        // An empty default address is refused here because rowOf could match it to an existing row
        // with an empty address.
        if (row && !fileGateways[static_cast<std::size_t>(*fileDefaultRow)].Address.empty())
            plan.defaultIndex = static_cast<std::uint8_t>(*row);
        else
            plan.fileDefaultUnavailable = true;
    }
    return plan;
}

} // namespace vellicor
