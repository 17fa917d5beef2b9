#include "editing/EditingCommands.h"

#include "data/CurrentList.h"
#include "data/StoredListChanged.h"
#include "editing/EditingView.h"
#include "editing/GatewayEntryDialog.h"
#include "ui/GbkText.h"
#include "ui/UserMessages.h"

#include <algorithm>
#include <string>

namespace vellicor {

namespace {

const QString kAddCaption = QStringLiteral("添加Gateway");
const QString kModifyCaption = QStringLiteral("修改Gateway");

GatewayRecord recordOf(const GatewayEntry& entry) {
    GatewayRecord rec{};
    rec.Name.assign(entry.name);
    rec.TimeZone.assign(entry.timeZone);
    rec.Address.assign(entry.address);
    return rec;
}

} // namespace

EditingCommands::EditingCommands(CurrentList& list, Registry& registry,
                                 std::function<GatewayEntryDialog&()> dialog, EditingView& view,
                                 UserMessages& messages, ShowStoredList showStoredList)
    : list_(list), registry_(registry), dialog_(std::move(dialog)), view_(view),
      messages_(messages), showStoredList_(std::move(showStoredList)) {}

void EditingCommands::addGateway() {
    if (!list_.isLoaded() || list_.isFull())
        return;
    addTypedGateway({{}, std::to_string(GatewayEntryDialog::kStartTimeZone), {}});
}

// An add still makes sense on the list as stored now while its address is not in it; otherwise
// the dialog opens again with what was typed.
void EditingCommands::addTypedGateway(GatewayEntry typed) {
    while (true) {
        GatewayEntryDialog& dialog = dialog_();
        dialog.load(kAddCaption, GatewayEntryDialog::Mode::SingleEntry, typed);
        if (dialog.exec() != QDialog::Accepted)
            return;
        typed = dialog.entry();
        const std::vector<GatewayRecord> selected = selectedRecords();
        if (!list_.append(recordOf(typed)))
            return;
        // The states follow the rows even when the registry refuses the write.
        view_.updateCommandStates();
        if (saveOrRedoOnStoredList(selected, [&] {
                return list_.rowsWithAddress(recordOf(typed).Address.view()).empty() &&
                       list_.append(recordOf(typed));
            }))
            return;
        if (!list_.isLoaded())
            return;
        messages_.tell(QStringLiteral("另一个程序修改了当前的Gateway列表，其中已有地址为“%1”的"
                                      "Gateway。\n请改一下所输入的内容再确定，或者取消。")
                           .arg(fromGbk(typed.address)),
                       kAddCaption);
    }
}

// A modify still makes sense while the gateways it changes are in the list as stored now; a
// single one that is gone can be added with what was typed.
void EditingCommands::modifyGateways() {
    const std::vector<int> rows = view_.selectedRows();
    if (!list_.isLoaded() || rows.empty())
        return;
    const GatewayRecord& first = list_.record(rows.front());
    // A stored time zone that is no whole number ends the command in the load.
    const bool single = rows.size() == 1;
    GatewayEntryDialog& dialog = dialog_();
    dialog.load(kModifyCaption,
                single ? GatewayEntryDialog::Mode::SingleEntry
                       : GatewayEntryDialog::Mode::TimeZoneOnly,
                {first.Name.str(), first.TimeZone.str(), first.Address.str()});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const GatewayEntry entry = dialog.entry();
    const std::vector<GatewayRecord> selected = selectedRecords();
    const auto modify = [&](const std::vector<int>& targets) {
        if (single)
            list_.setEntry(targets.front(), entry.name, entry.timeZone, entry.address);
        else
            for (int row : targets)
                list_.setTimeZone(row, entry.timeZone);
    };
    modify(rows);
    const bool saved = saveOrRedoOnStoredList(selected, [&] {
        std::vector<int> targets;
        for (const GatewayRecord& before : selected)
            if (const int row = rowNow(before, targets); row >= 0)
                targets.push_back(row);
        if (targets.empty())
            return false;
        modify(targets);
        return true;
    });
    if (saved || !list_.isLoaded())
        return;
    if (!single) {
        messages_.tell(
            QStringLiteral("另一个程序修改了当前的Gateway列表，所选的Gateway已不在其中。"),
            kModifyCaption);
        return;
    }
    messages_.tell(QStringLiteral("另一个程序修改了当前的Gateway列表，要修改的Gateway已不在其中。"
                                  "\n可以把所输入的内容作为新的Gateway添加。"),
                   kModifyCaption);
    if (!list_.isFull())
        addTypedGateway(entry);
}

// A delete still makes sense for the gateways that are in the list as stored now.
void EditingCommands::deleteGateways() {
    const std::vector<int> rows = view_.selectedRows();
    if (!list_.isLoaded() || rows.empty() || view_.testsRunning())
        return;
    if (!messages_.ask(QStringLiteral("你确定要删除所选择的Gateway吗?"),
                       QStringLiteral("删除Gateway"))) {
        view_.updateCommandStates();
        return;
    }
    const std::vector<GatewayRecord> selected = selectedRecords();
    list_.removeRows(rows);
    view_.updateCommandStates();
    saveOrRedoOnStoredList(selected, [&] {
        std::vector<int> targets;
        for (const GatewayRecord& before : selected)
            if (const int row = rowNow(before, targets); row >= 0)
                targets.push_back(row);
        std::sort(targets.begin(), targets.end());
        return !targets.empty() && list_.removeRows(targets);
    });
}

void EditingCommands::setDefaultGateway() {
    const std::vector<int> rows = view_.selectedRows();
    if (rows.size() != 1)
        return;
    if (!list_.setDefault(rows.front()))
        return;
    list_.save(registry_);
}

// The record moves whole, test result included, and stays selected; the
// default mark travels with its gateway.
void EditingCommands::moveSelectedGateway(int step) {
    const std::vector<int> rows = view_.selectedRows();
    if (rows.size() != 1 || view_.testsRunning())
        return;
    const int from = rows.front();
    if (!list_.move(from, step))
        return;
    view_.moveSelection(from, from + step);
    list_.save(registry_);
}

std::vector<GatewayRecord> EditingCommands::selectedRecords() const {
    std::vector<GatewayRecord> selected;
    for (int row : view_.selectedRows())
        if (row < list_.count())
            selected.push_back(list_.record(row));
    return selected;
}

// Nothing was written when another program changed the stored list meanwhile: the list is
// shown as stored now and redo makes the edit on it, which is saved in turn (a second refusal
// goes to the caller). False when redo finds that the edit no longer makes sense there.
bool EditingCommands::saveOrRedoOnStoredList(const std::vector<GatewayRecord>& selected,
                                             const std::function<bool()>& redo) {
    try {
        list_.save(registry_);
        return true;
    } catch (const StoredListChanged&) {
        showStoredList_(selected);
    }
    if (!list_.isLoaded() || !redo())
        return false;
    view_.updateCommandStates();
    list_.save(registry_);
    return true;
}

int EditingCommands::rowNow(const GatewayRecord& before, const std::vector<int>& taken) const {
    for (int row : list_.rowsWithAddress(before.Address.view()))
        if (std::find(taken.begin(), taken.end(), row) == taken.end())
            return row;
    return -1;
}

} // namespace vellicor
