// Writes a fixed gateway list into a Wine prefix through our registry code, and checks
// what our .reg reader makes of a file Wine's regedit exported, for the checks against Wine.
//
//   regfile_interop_tool write <prefix> <game>             store the list as the game's value
//   regfile_interop_tool read <file> <game> binary|ascii   read the file, compare with the list
//   regfile_interop_tool compare <prefix> <file>            the file, as we read it, against
//                                                           what Wine stored from it
//
// <game> is 0 (WarCraft III), 1 (Diablo II) or 2 (StarCraft). "binary" is the list with
// Chinese names that write stores; "ascii" is the list the check adds with `wine reg add`.

#include "data/GameGatewayValues.h"
#include "data/GatewayImportFile.h"
#include "data/GatewayListStore.h"
#include "data/GatewayValue.h"
#include "platform/registry/Registry.h"

#include <exception>
#include <iostream>
#include <string>

namespace vellicor {
namespace {

constexpr std::uint8_t kDefaultIndex = 1;
constexpr int kRowCount = 3;

CurrentGatewayTable sampleList(bool chinese) {
    const char* rows[kRowCount][3] = {
        {"uswest.example.net", "8", chinese ? "\xB1\xB1\xBE\xA9" : "West"},          // GBK 北京
        {"\xD6\xD0.example", "-9", chinese ? "\xD6\xD0\xCE\xC4\xB7\xFE" : "Second"}, // 中文服
        {"10.0.0.3", "12", "Third"},
    };
    if (!chinese)
        rows[1][0] = "second.example";
    CurrentGatewayTable table{};
    for (int i = 0; i < kRowCount; ++i) {
        table[i].Address.assign(rows[i][0]);
        table[i].TimeZone.assign(rows[i][1]);
        table[i].Name.assign(rows[i][2]);
    }
    return table;
}

int writeList(const std::string& prefix, GameKind game) {
    Registry reg(prefix);
    writeGatewayList(reg, game, sampleList(true), kRowCount, kDefaultIndex);
    return 0;
}

int readList(const std::string& file, GameKind game, bool chinese) {
    const RegFileContent content = readGatewayImportFile(std::filesystem::path(file));
    if (!content.gatewayLists[game]) {
        std::cerr << file << ": no gateway list of game " << game << "\n";
        return 1;
    }
    const RegFileGatewayList& list = *content.gatewayLists[game];
    const CurrentGatewayTable expected = sampleList(chinese);
    bool ok = list.gateways.size() == kRowCount && list.defaultRow == kDefaultIndex;
    for (std::size_t i = 0; ok && i < kRowCount; ++i)
        ok = list.gateways[i].Address.str() == expected[i].Address.str() &&
             list.gateways[i].TimeZone.str() == expected[i].TimeZone.str() &&
             list.gateways[i].Name.str() == expected[i].Name.str();
    if (!ok) {
        std::cerr << file << ": the list read back differs (" << list.gateways.size()
                  << " gateways)\n";
        for (const CurrentGateway& rec : list.gateways)
            std::cerr << "  " << rec.Address.str() << " | " << rec.TimeZone.str() << " | "
                      << rec.Name.str() << "\n";
        return 1;
    }
    return 0;
}

// Each game's list as our reader takes it from the file is the list Wine stored in the
// prefix: the same gateways, and no value where we take none.
int compareWithRegedit(const std::string& prefix, const std::string& file) {
    const RegFileContent content = readGatewayImportFile(std::filesystem::path(file));
    Registry reg(prefix);
    int differences = 0;
    for (int index = 0; index < kGameCount; ++index) {
        const auto game = static_cast<GameKind>(index);
        const GameGatewayValues& where = GameGatewayValues::of(game);
        const bool stored =
            reg.openKey(where.key, KeyOpening::ExistingOnly) && reg.valueExists(where.readName);
        const auto& taken = content.gatewayLists[static_cast<std::size_t>(index)];
        if (stored != taken.has_value()) {
            std::cerr << file << ": game " << index << ": Wine " << (stored ? "set" : "left")
                      << " the list, we " << (taken ? "take" : "leave") << " it\n";
            ++differences;
            continue;
        }
        if (!stored)
            continue;
        const GatewayValueRecords walked =
            walkGatewayValue(reg.readBinaryData(where.readName), 1000);
        bool same = walked.records.size() == taken->gateways.size();
        for (std::size_t i = 0; same && i < walked.records.size(); ++i)
            same = walked.records[i].Address.str() == taken->gateways[i].Address.str() &&
                   walked.records[i].TimeZone.str() == taken->gateways[i].TimeZone.str() &&
                   walked.records[i].Name.str() == taken->gateways[i].Name.str();
        if (!same) {
            std::cerr << file << ": game " << index << ": the gateways differ\n";
            for (const CurrentGateway& rec : walked.records)
                std::cerr << "  Wine:    " << rec.Address.str() << " | " << rec.Name.str() << "\n";
            for (const CurrentGateway& rec : taken->gateways)
                std::cerr << "  we:      " << rec.Address.str() << " | " << rec.Name.str() << "\n";
            ++differences;
        }
    }
    return differences == 0 ? 0 : 1;
}

int run(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "compare" && argc == 4)
        return compareWithRegedit(argv[2], argv[3]);
    const int game = argc > 3 ? std::stoi(argv[3]) : -1;
    if (game >= 0 && game < kGameCount) {
        const auto kind = static_cast<GameKind>(game);
        if (mode == "write" && argc == 4)
            return writeList(argv[2], kind);
        if (mode == "read" && argc == 5)
            return readList(argv[2], kind, std::string(argv[4]) == "binary");
    }
    std::cerr << "usage: regfile_interop_tool write <prefix> <game> | read <file> <game> "
                 "binary|ascii | compare <prefix> <file>\n";
    return 2;
}

} // namespace
} // namespace vellicor

int main(int argc, char** argv) {
    try {
        return vellicor::run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}
