/*
 * Carries out the list and export commands. Both read each chosen game's list through
 * readStoredList and never write to the registry. list prints text or JSON. export builds one
 * REGEDIT4 file per game, joins them so only the first keeps the file head, and writes the result
 * to the target file atomically.
 */
#include "cli/ReadCommands.h"

#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/StoredListReader.h"
#include "data/RegExportFile.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace vellicor {

namespace {

// Texts are converted from GBK to UTF-8. The list's default is null when it does not point to a
// row, and stored is false when the rows are the built-in gateways.
nlohmann::json listAsJson(const StoredListView& list) {
    nlohmann::json gateways = nlohmann::json::array();
    for (int row = 0; row < list.count; ++row) {
        const CurrentGateway& gateway = list.records[static_cast<std::size_t>(row)];
        gateways.push_back({{"name", gbkToUtf8(gateway.Name.view())},
                            {"timeZone", gbkToUtf8(gateway.TimeZone.view())},
                            {"address", gbkToUtf8(gateway.Address.view())},
                            {"default", list.isDefault(row)}});
    }
    // A defaultIndex at or past count means no default: with 3 rows and defaultIndex 3, "default"
    // is null.
    const bool hasDefault = list.defaultIndex < list.count;
    return {{"game", gameKey(list.game)},
            {"default", hasDefault ? nlohmann::json(list.defaultIndex) : nlohmann::json()},
            {"stored", !list.builtIns},
            {"gateways", gateways}};
}

// The game heading is shown only when several games are printed.
void printList(const StoredListView& list, bool withHeading, std::ostream& out) {
    if (withHeading)
        out << "[" << gameName(list.game) << "]\n";
    if (list.builtIns)
        out << "# 注册表中还没有此游戏的列表，以下是内置的Gateway\n";
    for (int row = 0; row < list.count; ++row) {
        out << gatewayLine(list.records[static_cast<std::size_t>(row)]);
        if (list.isDefault(row))
            out << "\t默认";
        out << '\n';
    }
}

// The export file of one game without its first two lines ("REGEDIT4" and an empty line).
constexpr std::string_view kRegEdit4Head = "REGEDIT4\r\n\r\n";

} // namespace

void listGateways(const CliRequest& request, Registry& registry, CliStreams& io) {
    std::vector<StoredListView> lists;
    for (const GameKind game : request.games)
        lists.push_back(readStoredList(registry, game));
    if (request.json) {
        nlohmann::json all = nlohmann::json::array();
        for (const StoredListView& list : lists)
            all.push_back(listAsJson(list));
        // One game gives a single object and several give an array, so a script sees a different
        // shape depending on how many games were chosen.
        const nlohmann::json& document = lists.size() == 1 ? all.front() : all;
        io.json << document.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return;
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (i > 0)
            io.out << '\n';
        printList(lists[i], lists.size() > 1, io.out);
    }
}

void exportGateways(const CliRequest& request, Registry& registry, CliStreams& io) {
    std::string file;
    for (const GameKind game : request.games) {
        const StoredListView list = readStoredList(registry, game);
        std::string part = buildRegExportFile(game, ExportScope::All, list.records, list.count, {},
                                              list.defaultIndex);
        // Only the first part keeps its "REGEDIT4" head, so the file has exactly one. A later part
        // that does not start with the head is appended as it is.
        if (!file.empty() && part.starts_with(kRegEdit4Head))
            part.erase(0, kRegEdit4Head.size());
        file += part;
        // These count lines are printed before the file is written, so they appear even when
        // writing fails.
        io.out << gameName(game) << "：" << list.count << " 个Gateway\n";
    }
    const std::filesystem::path target = pathFromUtf8(request.arguments.front());
    try {
        // Any std::exception from the write is reported as a CliFailure naming the export file.
        writeFileAtomically(target, file, ForeignLink::Replace);
    } catch (const std::exception& error) {
        throw CliFailure(std::string("无法写入导出文件：") + error.what());
    }
    io.out << "已导出到 " << utf8FromPath(target) << '\n';
}

} // namespace vellicor
