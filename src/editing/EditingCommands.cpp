#include "editing/EditingCommands.h"

#include "data/CurrentList.h"
#include "editing/EditingView.h"
#include "editing/GatewayEntryDialog.h"
#include "ui/UserMessages.h"

#include <string>

namespace vellicor {

EditingCommands::EditingCommands(CurrentList& list, Registry& registry,
                                 std::function<GatewayEntryDialog&()> dialog, EditingView& view,
                                 UserMessages& messages)
    : list_(list), registry_(registry), dialog_(std::move(dialog)), view_(view),
      messages_(messages) {}

void EditingCommands::addGateway() {
    if (!list_.isLoaded() || list_.isFull())
        return;
    GatewayEntryDialog& dialog = dialog_();
    dialog.load(QStringLiteral("添加Gateway"), GatewayEntryDialog::Mode::SingleEntry,
                {{}, std::to_string(GatewayEntryDialog::kStartTimeZone), {}});
    if (dialog.exec() != QDialog::Accepted)
        return;

    const GatewayEntry entry = dialog.entry();
    CurrentGateway rec{};
    rec.Name.assign(entry.name);
    rec.TimeZone.assign(entry.timeZone);
    rec.Address.assign(entry.address);
    if (!list_.append(rec))
        return;
    // The states follow the rows even when the registry refuses the write.
    view_.updateCommandStates();
    list_.save(registry_);
}

void EditingCommands::modifyGateways() {
    const std::vector<int> rows = view_.selectedRows();
    if (!list_.isLoaded() || rows.empty())
        return;
    const CurrentGateway& first = list_.record(rows.front());
    // A stored time zone that is no whole number ends the command in the load.
    const bool single = rows.size() == 1;
    GatewayEntryDialog& dialog = dialog_();
    dialog.load(QStringLiteral("修改Gateway"),
                single ? GatewayEntryDialog::Mode::SingleEntry
                       : GatewayEntryDialog::Mode::TimeZoneOnly,
                {first.Name.str(), first.TimeZone.str(), first.Address.str()});
    if (dialog.exec() != QDialog::Accepted)
        return;
    const GatewayEntry entry = dialog.entry();
    if (single)
        list_.setEntry(rows.front(), entry.name, entry.timeZone, entry.address);
    else
        for (int row : rows)
            list_.setTimeZone(row, entry.timeZone);
    list_.save(registry_);
}

void EditingCommands::deleteGateways() {
    const std::vector<int> rows = view_.selectedRows();
    if (!list_.isLoaded() || rows.empty() || view_.testsRunning())
        return;
    if (!messages_.ask(QStringLiteral("你确定要删除所选择的Gateway吗?"),
                       QStringLiteral("删除Gateway"))) {
        view_.updateCommandStates();
        return;
    }
    list_.removeRows(rows);
    view_.updateCommandStates();
    list_.save(registry_);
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

} // namespace vellicor
