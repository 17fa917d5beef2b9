#include "app/MainWindow.h"

#include "app/GbkText.h"
#include "app/ReportListView.h"
#include "app/UserMessages.h"
#include "commands/GatewayEntryDialog.h"
#include "commands/UpDown.h"
#include "data/IntegerText.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

// The commands that edit the current list one change at a time. Each checks its
// own condition first, whatever route invoked it, and does nothing when it fails;
// every change is written to the game's registry value at once.
namespace vellicor {

namespace {

void copyEntryInto(const GatewayEntryDialog& dialog, GatewayRecord& rec) {
    rec.Name.assign(toGbk(dialog.Edit1->text()));
    rec.TimeZone.assign(toGbk(dialog.Edit2->text()));
    rec.Address.assign(toGbk(dialog.Edit3->text()));
}

// The record moves whole, test result included, and stays selected; the
// default mark travels with its gateway.
void moveSelectedGateway(MainWindow& main, int step) {
    const std::vector<int> rows = selectedRows(main.ListView1);
    if (!main.gatewayListLoaded() || rows.size() != 1 || main.activeTests() > 0)
        return;
    const int i = rows.front();
    const int j = i + step;
    if (j < 0 || j >= main.rowCount())
        return;
    std::swap(main.CurrentGateways[static_cast<std::size_t>(i)],
              main.CurrentGateways[static_cast<std::size_t>(j)]);
    if (main.DefaultIndex == i)
        main.DefaultIndex = static_cast<std::uint8_t>(j);
    else if (main.DefaultIndex == j)
        main.DefaultIndex = static_cast<std::uint8_t>(i);
    main.RefreshSelectedRow();
    QTreeWidgetItem* target = main.ListView1->topLevelItem(j);
    main.ListView1->topLevelItem(i)->setSelected(false);
    target->setSelected(true);
    main.ListView1->setCurrentItem(target, 0, QItemSelectionModel::NoUpdate);
    main.ListView1->scrollToItem(target);
    main.RefreshSelectedRow();
    main.SaveGatewayList();
}

} // namespace

void MainWindow::Button1Click() {
    if (!gatewayListLoaded() || rowCount() >= kMaxCurrentGateways)
        return;
    GatewayEntryDialog& dialog = *dialogs_.InputF;
    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    dialog.Edit1->clear();
    dialog.Edit3->clear();
    dialog.UpDown1->setPosition(GatewayEntryDialog::kStartTimeZone);
    dialog.setWindowTitle(QStringLiteral("添加Gateway"));
    if (dialog.exec() != QDialog::Accepted)
        return;

    GatewayRecord& rec = CurrentGateways[static_cast<std::size_t>(rowCount())];
    copyEntryInto(dialog, rec);
    rec.Note.clear();
    AppendGatewayRow();
    // The states follow the rows even when the registry refuses the write.
    ListView1SelectItem();
    SaveGatewayList();
}

void MainWindow::Button2Click() {
    const std::vector<int> rows = selectedRows(ListView1);
    if (!gatewayListLoaded() || rows.empty())
        return;
    GatewayEntryDialog& dialog = *dialogs_.InputF;
    dialog.setWindowTitle(QStringLiteral("修改Gateway"));
    GatewayRecord& first = CurrentGateways[static_cast<std::size_t>(rows.front())];
    // A stored time zone that is no whole number ends the command here.
    const int zone = strToInt(first.TimeZone.view());

    if (rows.size() == 1) {
        dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
        dialog.Edit1->setText(fromGbk(first.Name.view()));
        dialog.UpDown1->setPosition(zone);
        dialog.Edit3->setText(fromGbk(first.Address.view()));
        const std::string oldAddress = first.Address.str();
        if (dialog.exec() != QDialog::Accepted)
            return;
        copyEntryInto(dialog, first);
        // The last test result belongs to the old address.
        if (first.Address.view() != oldAddress)
            first.Note.clear();
        RefreshSelectedRow();
    } else {
        dialog.setMode(GatewayEntryDialog::Mode::TimeZoneOnly);
        dialog.UpDown1->setPosition(zone);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const std::string timeZone = toGbk(dialog.Edit2->text());
        for (int row : rows) {
            GatewayRecord& rec = CurrentGateways[static_cast<std::size_t>(row)];
            rec.TimeZone.assign(timeZone);
            ListView1->topLevelItem(row)->setText(1, fromGbk(rec.TimeZone.view()));
        }
    }
    SaveGatewayList();
}

// Rows go from the highest index down; the default stays on its gateway, or
// passes to the one before it when it is deleted itself.
void MainWindow::Button3Click() {
    const std::vector<int> rows = selectedRows(ListView1);
    if (!gatewayListLoaded() || rows.empty() || activeTests() > 0)
        return;
    if (!messages().ask(QStringLiteral("你确定要删除所选择的Gateway吗?"),
                        QStringLiteral("删除Gateway"))) {
        ListView1SelectItem();
        return;
    }
    int count = rowCount();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const int i = *row;
        std::move(CurrentGateways.begin() + i + 1, CurrentGateways.begin() + count,
                  CurrentGateways.begin() + i);
        if (i <= DefaultIndex && DefaultIndex > 0)
            --DefaultIndex;
        delete ListView1->takeTopLevelItem(i);
        --count;
    }
    if (DefaultIndex < count)
        ListView1->topLevelItem(DefaultIndex)->setText(0, rowCaption(DefaultIndex));
    ListView1SelectItem();
    SaveGatewayList();
}

void MainWindow::ListView1DblClick() {
    const std::vector<int> rows = selectedRows(ListView1);
    if (!gatewayListLoaded() || rows.size() != 1 || rows.front() == DefaultIndex)
        return;
    const int oldDefault = DefaultIndex;
    DefaultIndex = static_cast<std::uint8_t>(rows.front());
    if (oldDefault < rowCount())
        ListView1->topLevelItem(oldDefault)->setText(0, rowCaption(oldDefault));
    ListView1->topLevelItem(DefaultIndex)->setText(0, rowCaption(DefaultIndex));
    SaveGatewayList();
}

void MainWindow::SpeedButton1Click() {
    moveSelectedGateway(*this, -1);
}

void MainWindow::SpeedButton2Click() {
    moveSelectedGateway(*this, 1);
}

} // namespace vellicor
