#include "editing/EditingCommands.h"

#include "data/CurrentList.h"
#include "data/IntegerText.h"
#include "editing/EditingView.h"
#include "editing/GatewayEntryDialog.h"
#include "ui/GbkText.h"
#include "ui/UpDown.h"
#include "ui/UserMessages.h"

#include <QLineEdit>

namespace vellicor {

EditingCommands::EditingCommands(CurrentList& list, Registry& registry, GatewayEntryDialog& dialog,
                                 EditingView& view, UserMessages& messages)
    : list_(list), registry_(registry), dialog_(dialog), view_(view), messages_(messages) {}

void EditingCommands::addGateway() {
    if (!list_.isLoaded() || list_.isFull())
        return;
    dialog_.setMode(GatewayEntryDialog::Mode::SingleEntry);
    dialog_.nameEdit->clear();
    dialog_.addressEdit->clear();
    dialog_.timeZoneUpDown->setPosition(GatewayEntryDialog::kStartTimeZone);
    dialog_.setWindowTitle(QStringLiteral("添加Gateway"));
    if (dialog_.exec() != QDialog::Accepted)
        return;

    GatewayRecord rec{};
    rec.Name.assign(toGbk(dialog_.nameEdit->text()));
    rec.TimeZone.assign(toGbk(dialog_.timeZoneEdit->text()));
    rec.Address.assign(toGbk(dialog_.addressEdit->text()));
    if (!list_.append(rec))
        return;
    view_.appendRow();
    // The states follow the rows even when the registry refuses the write.
    view_.updateCommandStates();
    list_.save(registry_);
}

void EditingCommands::modifyGateways() {
    const std::vector<int> rows = view_.selectedRows();
    if (!list_.isLoaded() || rows.empty())
        return;
    dialog_.setWindowTitle(QStringLiteral("修改Gateway"));
    const GatewayRecord& first = list_.record(rows.front());
    // A stored time zone that is no whole number ends the command here.
    const int zone = strToInt(first.TimeZone.view());

    if (rows.size() == 1) {
        dialog_.setMode(GatewayEntryDialog::Mode::SingleEntry);
        dialog_.nameEdit->setText(fromGbk(first.Name.view()));
        dialog_.timeZoneUpDown->setPosition(zone);
        dialog_.addressEdit->setText(fromGbk(first.Address.view()));
        if (dialog_.exec() != QDialog::Accepted)
            return;
        list_.setEntry(rows.front(), toGbk(dialog_.nameEdit->text()),
                       toGbk(dialog_.timeZoneEdit->text()), toGbk(dialog_.addressEdit->text()));
        view_.refreshRow(rows.front());
    } else {
        dialog_.setMode(GatewayEntryDialog::Mode::TimeZoneOnly);
        dialog_.timeZoneUpDown->setPosition(zone);
        if (dialog_.exec() != QDialog::Accepted)
            return;
        const std::string timeZone = toGbk(dialog_.timeZoneEdit->text());
        for (int row : rows) {
            list_.setTimeZone(row, timeZone);
            view_.refreshTimeZone(row);
        }
    }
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
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        view_.removeRow(*row);
    if (list_.defaultIndex() < list_.count())
        view_.refreshName(list_.defaultIndex());
    view_.updateCommandStates();
    list_.save(registry_);
}

void EditingCommands::setDefaultGateway() {
    const std::vector<int> rows = view_.selectedRows();
    if (rows.size() != 1)
        return;
    const int oldDefault = list_.defaultIndex();
    if (!list_.setDefault(rows.front()))
        return;
    if (oldDefault < list_.count())
        view_.refreshName(oldDefault);
    view_.refreshName(list_.defaultIndex());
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
    view_.refreshRow(from);
    view_.refreshRow(from + step);
    view_.moveSelection(from, from + step);
    list_.save(registry_);
}

} // namespace vellicor
