#pragma once

#include "data/GatewayImportPlan.h"
#include "data/GatewayTables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace vellicor {

// What importing a .reg file would do to one game's list, with the list's default kept and
// with the file's default taken.
struct GameImportPreview {
    bool inFile = false;           // the file sets this game's list
    QString unavailable;           // why the list cannot take the import; empty when it can
    std::uint8_t defaultIndex = 0; // the list's default now
    GatewayImportPlan keepingDefault;
    GatewayImportPlan takingFileDefault;

    bool canImport() const { return inFile && unavailable.isEmpty(); }
    const GatewayImportPlan& plan(bool takeFileDefault) const {
        return takeFileDefault ? takingFileDefault : keepingDefault;
    }
};

struct RegFileImportPreview {
    QString fileName;
    std::array<GameImportPreview, kGameCount> games;
    QStringList notes; // what the file holds besides the lists: skipped lines, BNETIP
};

} // namespace vellicor
