/*
 * Carries out the add, remove and set-default commands. Each command builds a per-game change as a
 * lambda and passes it to changeLists, which hands it to changeChosenLists. The lambda returns
 * whether it altered that game's list and writes its lines to one shared report. That report
 * reaches io.out only after changeChosenLists returns, so a throw from any game's lambda leaves
 * nothing printed. remove and set-default set a shared found flag whenever some chosen list holds
 * the address, and throw afterwards when none did.
 */
#include "cli/EditCommands.h"

#include "cli/ChosenListsChange.h"
#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "cli/CliStreams.h"
#include "cli/CliTexts.h"
#include "cli/GatewayArguments.h"
#include "data/CurrentList.h"
#include "platform/text/Gbk.h"

#include <algorithm>
#include <functional>

#include <sstream>

namespace vellicor {

namespace {

// Passes the stored GBK name through terminalText and wraps it in Chinese quotation marks for
// report lines.
std::string nameOf(const CurrentList& list, int row) {
    return "“" + terminalText(list.record(row).Name.view()) + "”";
}

// The report is printed only once the change is stored.
void changeLists(const CliRequest& request, Registry& registry, CliStreams& io,
                 const std::function<bool(GameKind, CurrentList&, std::ostream&)>& change) {
    // Collects every game's lines in the order changeChosenLists calls the lambda; it is printed
    // as one block afterwards.
    std::ostringstream report;
    changeChosenLists(registry, request.games,
                      [&](GameKind game, CurrentList& list) { return change(game, list, report); });
    io.out << report.str();
}

// The rows of the list that hold the address; when none does, the report says so.
std::vector<int> rowsHolding(GameKind game, const CurrentList& list, const std::string& address,
                             std::ostream& report) {
    // The address here is the GBK text from addressArgument, so it compares like a stored field;
    // gbkToUtf8 turns it back only for the message.
    std::vector<int> rows = list.rowsWithAddress(address);
    if (rows.empty())
        report << gameName(game) << "：列表中没有地址 " << gbkToUtf8(address) << '\n';
    return rows;
}

} // namespace

// A list that already holds the address is left unchanged, and the lambda returns false before
// fullness is checked. So a full list that already has the address is reported as a duplicate,
// while another chosen game whose list is full makes the whole command throw.
void addGateway(const CliRequest& request, Registry& registry, CliStreams& io) {
    const CurrentGateway gateway =
        gatewayFromArguments(request.arguments[0], request.arguments[1], request.arguments[2]);
    // Converted once for the report; all comparisons and the appended record keep the GBK field.
    const std::string address = gbkToUtf8(gateway.Address.view());
    changeLists(request, registry, io, [&](GameKind game, CurrentList& list, std::ostream& report) {
        const std::vector<int> rows = list.rowsWithAddress(gateway.Address.view());
        if (!rows.empty()) {
            // Rows are printed one-based: rows.front() of 0 shows as 第 1 个.
            report << gameName(game) << "：地址 " << address << " 已在列表中（第 "
                   << rows.front() + 1 << " 个，" << nameOf(list, rows.front()) << "），未作改动\n";
            return false;
        }
        // Throwing inside the lambda aborts the write for every chosen game, which is what
        // kNothingWritten tells the user, and the report is never printed.
        if (list.isFull())
            throw CliFailure(gameName(game) + " 的列表已有 " + std::to_string(kMaxCurrentGateways) +
                             " 个Gateway，不能再添加。" + std::string(kNothingWritten));
        list.append(gateway);
        // The appended gateway is the last row: a list of 3 rows gives row 3, shown as 第 4 个.
        const int row = list.count() - 1;
        if (request.makeDefault)
            list.setDefault(row);
        report << gameName(game) << "：已添加 " << nameOf(list, row) << "（第 " << row + 1
               << " 个）" << (list.defaultIndex() == row ? "，设为默认" : "") << '\n';
        return true;
    });
}

void removeGateway(const CliRequest& request, Registry& registry, CliStreams& io) {
    const std::string address = addressArgument(request.arguments[0]);
    // Shared by all games' lambda calls; it stays false only when no chosen list holds the
    // address. In that case every lambda returned false.
    bool found = false;
    changeLists(request, registry, io, [&](GameKind game, CurrentList& list, std::ostream& report) {
        const std::vector<int> rows = rowsHolding(game, list, address, report);
        if (rows.empty())
            return false;
        found = true;
        // Names are reported before removeRows, because row indices no longer match once rows are
        // gone.
        for (const int row : rows)
            report << gameName(game) << "：已删除 " << nameOf(list, row) << '\n';
        // Checked before removeRows, which changes defaultIndex(); afterwards there is no way to
        // tell whether the default was among the removed rows.
        const bool wasDefault =
            std::find(rows.begin(), rows.end(), list.defaultIndex()) != rows.end();
        list.removeRows(rows);
        // The new default is reported only when defaultIndex() still points inside the list. An
        // emptied list, or one with no valid default, adds no line.
        if (wasDefault && list.defaultIndex() < list.count())
            report << gameName(game) << "：默认Gateway现在是 " << nameOf(list, list.defaultIndex())
                   << '\n';
        return true;
    });
    if (!found)
        throw CliFailure("所选游戏的列表中都没有地址 " + gbkToUtf8(address));
}

void setDefaultGateway(const CliRequest& request, Registry& registry, CliStreams& io) {
    const std::string address = addressArgument(request.arguments[0]);
    bool found = false;
    changeLists(request, registry, io, [&](GameKind game, CurrentList& list, std::ostream& report) {
        const std::vector<int> rows = rowsHolding(game, list, address, report);
        if (rows.empty())
            return false;
        found = true;
        // When several rows hold the address, only the first becomes the default. setDefault
        // returns false when that row already is the default; the lambda then returns false, so
        // that game counts as unchanged.
        if (!list.setDefault(rows.front())) {
            report << gameName(game) << "：" << nameOf(list, rows.front()) << " 已是默认\n";
            return false;
        }
        report << gameName(game) << "：默认Gateway设为 " << nameOf(list, rows.front()) << '\n';
        return true;
    });
    if (!found)
        throw CliFailure("所选游戏的列表中都没有地址 " + gbkToUtf8(address));
}

} // namespace vellicor
