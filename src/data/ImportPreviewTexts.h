#pragma once

#include "data/GatewayImportPlan.h"
#include "data/RegFileContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vellicor {

// The words of an import's preview, shown alike by the window and the command line (UTF-8).

// A gateway of the file and what the import does with it: "添加", "跳过：..." or "未添加：...".
struct ImportPreviewRow {
    CurrentGateway gateway;
    std::string result;
};

// The added gateways, then the skipped ones, then those left out for the limit.
std::vector<ImportPreviewRow> importPreviewRows(const GatewayImportPlan& plan);

// "添加 1，跳过 2，超出上限 0".
std::string importCountsText(const GatewayImportPlan& plan);

// What becomes of the default (the list's default now at oldDefault); empty when it stays.
std::string importDefaultText(const GatewayImportPlan& plan, std::uint8_t oldDefault);

// The lines the import leaves, each with its line number, and Diablo II's BNETIP.
std::vector<std::string> importFileNotes(const RegFileContent& content);

} // namespace vellicor
