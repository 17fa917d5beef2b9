/*
 * Carries out the import command. It reads the .reg file and prints the file's notes. It then
 * keeps only the chosen games the file has a list for, and either previews plans against the
 * stored lists (dry run) or plans and applies them inside changeChosenLists. Each plan is kept in
 * a map together with the game's default before import, because the plans are printed only after
 * the write finishes and printPlan compares with that old default.
 */
#include "cli/ImportCommand.h"

#include "cli/ChosenListsChange.h"
#include "cli/ChosenRegistry.h"
#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/StoredListReader.h"
#include "data/CurrentList.h"
#include "data/GatewayImportFile.h"
#include "data/GatewayListImport.h"
#include "data/ImportPreviewTexts.h"
#include "data/RegFileError.h"
#include "platform/text/Utf8.h"

#include <map>

namespace vellicor {

namespace {

// Prints a game heading, one line per preview row (result, tab, gateway), an optional
// default-change line from comparing the plan with oldDefault, and a totals line.
void printPlan(GameKind game, const GatewayImportPlan& plan, std::uint8_t oldDefault,
               std::ostream& out) {
    out << "[" << gameName(game) << "]\n";
    for (const ImportPreviewRow& row : importPreviewRows(plan))
        out << row.result << '\t' << gatewayLine(row.gateway) << '\n';
    if (const std::string change = importDefaultText(plan, oldDefault); !change.empty())
        out << change << '\n';
    out << "合计：" << importCountsText(plan) << "，导入后共 " << plan.rowCount << " 个Gateway\n";
}

// Only RegFileError is turned into a CliFailure; any other exception passes through unchanged.
RegFileContent readFile(const std::string& name) {
    try {
        return readGatewayImportFile(pathFromUtf8(name));
    } catch (const RegFileError& error) {
        throw CliFailure(error.what());
    }
}

} // namespace

void importRegFile(const CliRequest& request, Registry& registry, CliStreams& io) {
    const RegFileContent content = readFile(request.arguments.front());
    for (const std::string& note : importFileNotes(content))
        io.out << note << '\n';

    // A chosen game missing from the file is reported and dropped; the command fails only when
    // none remain.
    std::vector<GameKind> games;
    for (const GameKind game : request.games) {
        if (content.gatewayLists[game])
            games.push_back(game);
        else
            io.out << "文件中没有 " << gameName(game) << " 的Gateway列表\n";
    }
    if (games.empty()) {
        // Joins every game the file does have with 、 so the message can point to --game; when the
        // file has none, the other wording is used.
        std::string present;
        for (int game = 0; game < kGameCount; ++game)
            if (content.gatewayLists[static_cast<std::size_t>(game)])
                present += (present.empty() ? "" : "、") + gameName(static_cast<GameKind>(game));
        throw CliFailure("文件中没有所选游戏的Gateway列表" +
                         (present.empty() ? std::string("，也没有其他游戏的")
                                          : "；文件中有 " + present + "，可用 --game 选择"));
    }

    // A dry run reads the lists with readStoredList, which writes nothing, and plans against those
    // stored values. The last argument is the inverse of --keep-default, as in the real import.
    if (request.dryRun) {
        for (const GameKind game : games) {
            const StoredListView list = readStoredList(registry, game);
            const RegFileGatewayList& file = *content.gatewayLists[game];
            printPlan(game,
                      planGatewayImport(list.records, list.count, list.defaultIndex, file.gateways,
                                        file.defaultRow, !request.keepDefault),
                      list.defaultIndex, io.out);
        }
        io.out << "试运行：没有写入任何改动；实际导入将" << registryWriteRoute(registry) << "\n";
        return;
    }

    // Filled inside the lambda, so each plan reflects the list as loaded within the locked write
    // rather than an earlier read.
    std::map<GameKind, std::pair<GatewayImportPlan, std::uint8_t>> plans;
    const bool written = changeChosenLists(registry, games, [&](GameKind game, CurrentList& list) {
        const GatewayImportPlan plan =
            planImport(list, *content.gatewayLists[game], !request.keepDefault);
        // The default is recorded before applyImport can change it, so the printout can show the
        // change.
        plans[game] = {plan, list.defaultIndex()};
        // A plan that changes nothing makes the lambda return false; when every game returns
        // false, written is false and nothing is reported as written.
        if (!changesList(plan, list))
            return false;
        applyImport(plan, list);
        return true;
    });
    for (const GameKind game : games)
        printPlan(game, plans[game].first, plans[game].second, io.out);
    io.out << (written ? "已写入注册表\n" : "没有需要写入的改动\n");
}

} // namespace vellicor
