#include "app/MainWindow.h"

#include "app/GbkText.h"
#include "app/PictureButton.h"
#include "app/Pictures.h"
#include "app/ReportListView.h"
#include "data/GatewayListStore.h"
#include "tester/ConnectionTester.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

namespace vellicor {

namespace {

const QString kDefaultMark = QStringLiteral("(默认)");

struct GameCaptions {
    const char* runCaption;
    int picture;
    int firstOther;
    int secondOther;
};
constexpr GameCaptions kGameCaptions[kGameCount] = {
    {"运行WarCraft III", mpWarCraft3, gkDiablo2, gkStarCraft},
    {"运行Diablo II", mpDiablo2, gkWarCraft3, gkStarCraft},
    {"运行StarCraft", mpStarCraft, gkWarCraft3, gkDiablo2},
};
constexpr const char* kGameNames[kGameCount] = {"WarCraft III", "Diablo II", "StarCraft"};

} // namespace

int MainWindow::rowCount() const {
    return ListView1->topLevelItemCount();
}

QString MainWindow::rowCaption(int row) const {
    const GatewayRecord& rec = CurrentGateways[static_cast<std::size_t>(row)];
    QString caption = fromGbk(rec.Name.view());
    if (row == DefaultIndex)
        caption += kDefaultMark;
    return caption;
}

// Switching games stops the running tests and shows the new game's list.
void MainWindow::TabControl1Change(QObject* sender) {
    // Outcomes of the tests of the list being replaced never reach the new one.
    if (sender == TabControl1Tabs)
        tester_->currentListReplaced();
    ListView1->clear();
    applyGameCaptions();
    guarded([this] { LoadGatewayList(); });
    ListView1SelectItem();
}

void MainWindow::applyGameCaptions() {
    const GameCaptions& captions = kGameCaptions[selectedGame()];
    Buttons[0]->setIcon(QIcon(gamePicture(selectedGame())));
    QAction* run = action("N2");
    run->setText(QString::fromUtf8(captions.runCaption));
    run->setIcon(menuIcon(captions.picture));
    for (const char* name : {"G1", "G11"}) {
        action(name)->setText(QString::fromLatin1(kGameNames[captions.firstOther]));
        action(name)->setIcon(menuIcon(captions.firstOther));
    }
    for (const char* name : {"G2", "G12"}) {
        action(name)->setText(QString::fromLatin1(kGameNames[captions.secondOther]));
        action(name)->setIcon(menuIcon(captions.secondOther));
    }
}

// Later rules override earlier ones.
void MainWindow::ListView1SelectItem() {
    const int rows = rowCount();
    const std::vector<int> selected = selectedRows(ListView1);
    const int count = static_cast<int>(selected.size());
    const bool testing = activeTests() > 0;

    setListMenu(count > 0 ? PopupMenu7 : PopupMenu6);
    Buttons[4]->setEnabled(rows > 0);
    Buttons[5]->setEnabled(rows > 0);
    SpeedButton1->setEnabled(count == 1 && selected.front() != 0);
    SpeedButton2->setEnabled(count == 1 && selected.front() != rows - 1);
    // A list that did not load must never be saved over the stored one.
    Buttons[1]->setEnabled(rows < kMaxCurrentGateways && listLoaded_);
    for (QWidget* control : {static_cast<QWidget*>(Buttons[2]), static_cast<QWidget*>(Buttons[3]),
                             static_cast<QWidget*>(Buttons[6])})
        control->setEnabled(count > 0);
    action("N4")->setEnabled(count > 0);
    action("N6")->setEnabled(count > 0);
    if (testing) {
        SpeedButton1->setEnabled(false);
        SpeedButton2->setEnabled(false);
        Buttons[3]->setEnabled(false);
    }

    if (testing) {
        Buttons[4]->setText(QStringLiteral("停止"));
        Buttons[4]->setKind(PictureButtonKind::Command);
    } else {
        Buttons[4]->setText(QStringLiteral("测试"));
        Buttons[4]->setKind(PictureButtonKind::Combo, PopupMenu4);
    }
}

void MainWindow::LoadGatewayList() {
    listLoaded_ = false;
    const GatewayListRead read =
        readGatewayList(*registry_, selectedGame(), CurrentGateways, DefaultIndex);
    for (int i = 0; i < read.rowCount; ++i)
        AppendGatewayRow();
    listLoaded_ = true;
    if (read.installedBuiltIns) {
        // Built-ins that could not be stored are not the game's list: keep it unsaved.
        try {
            SaveGatewayList();
        } catch (...) {
            listLoaded_ = false;
            throw;
        }
    }
}

void MainWindow::SaveGatewayList() {
    if (!listLoaded_)
        return;
    writeGatewayList(*registry_, selectedGame(), CurrentGateways, rowCount(), DefaultIndex);
}

void MainWindow::AppendGatewayRow() {
    const int row = rowCount();
    const GatewayRecord& rec = CurrentGateways[static_cast<std::size_t>(row)];
    auto* item = new QTreeWidgetItem(ListView1);
    item->setText(0, rowCaption(row));
    item->setText(1, fromGbk(rec.TimeZone.view()));
    item->setText(2, fromGbk(rec.Address.view()));
    item->setText(3, QString());
}

void MainWindow::RefreshSelectedRow() {
    const int row = firstSelectedRow(ListView1);
    if (row < 0)
        return;
    const GatewayRecord& rec = CurrentGateways[static_cast<std::size_t>(row)];
    QTreeWidgetItem* item = ListView1->topLevelItem(row);
    item->setText(0, rowCaption(row));
    item->setText(1, fromGbk(rec.TimeZone.view()));
    item->setText(2, fromGbk(rec.Address.view()));
    item->setText(3, fromGbk(rec.Note.view()));
}

} // namespace vellicor
