#pragma once

#include "data/GatewayTables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellicor {

// Why a gateway of the file is not added.
enum class ImportSkipReason {
    AlreadyInList,   // its address is in the current list
    DuplicateInFile, // an earlier gateway of the file has its address
    NoAddress,       // the file gives it no address
};

struct SkippedGateway {
    CurrentGateway gateway;
    ImportSkipReason reason;
};

// What merging a file's gateways into a game's current list will do, worked out before
// anything is written. Addresses compare as whole texts, ASCII letters in either case.
struct GatewayImportPlan {
    std::vector<CurrentGateway> added; // appended in the file's order, each with an empty Note
    std::vector<SkippedGateway> skipped;
    std::vector<CurrentGateway> leftOut; // new, but past the limit of kMaxCurrentGateways rows
    int rowCount = 0;                    // rows after the merge
    std::uint8_t defaultIndex = 0;       // default after the merge
    // Asked to take the file's default, but it names no gateway or one that was left out:
    // the default stays as it was.
    bool fileDefaultUnavailable = false;
};

// Merges fileGateways into rows 0..rowCount-1 of table without removing or changing any:
// the default stays, unless takeFileDefault asks to point it at the file's default gateway
// (fileDefaultRow, an index into fileGateways) wherever that ends up in the merged list.
GatewayImportPlan planGatewayImport(const CurrentGatewayTable& table, int rowCount,
                                    std::uint8_t defaultIndex,
                                    std::span<const CurrentGateway> fileGateways,
                                    std::optional<int> fileDefaultRow, bool takeFileDefault);

} // namespace vellicor
