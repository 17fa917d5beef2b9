/*
 * Builds the import preview dialog from a RegFileImportPreview that it only reads. It has one
 * check box per game, one check box for taking the file's default, a tree of per-game plans, and a
 * scrolling area for the file's notes. Every toggle of a check box rebuilds the tree through
 * showPlans, which also decides whether the import button is enabled. After exec, the caller reads
 * chosenGames and takesFileDefault. The preview is held by reference, so it must outlive the
 * dialog.
 */
#include "editing/RegFileImportDialog.h"

#include "data/GameTable.h"
#include "data/ImportPreviewTexts.h"
#include "ui/GbkText.h"
#include "ui/ReportListView.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace vellicor {

namespace {

// Every cell is read-only; the model takes ownership of the item once it is appended.
QStandardItem* cellItem(const QString& text) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// Adds one child row under a game's branch: the gateway's three texts, decoded from GBK, followed
// by what the import does with that gateway.
void addGatewayRow(QStandardItem* parent, const CurrentGateway& gateway, const QString& result) {
    parent->appendRow({cellItem(fromGbk(gateway.Name.view())),
                       cellItem(fromGbk(gateway.TimeZone.view())),
                       cellItem(fromGbk(gateway.Address.view())), cellItem(result)});
}

// The default change is appended after a full-width semicolon only when importDefaultText gives a
// non-empty text; otherwise the counts stand alone.
QString summary(const GatewayImportPlan& plan, std::uint8_t oldDefault) {
    QString text = QString::fromStdString(importCountsText(plan));
    if (const std::string change = importDefaultText(plan, oldDefault); !change.empty())
        text += QStringLiteral("；") + QString::fromStdString(change);
    return text;
}

} // namespace

RegFileImportDialog::RegFileImportDialog(const RegFileImportPreview& preview, QWidget* parent)
    : QDialog(parent), preview_(preview) {
    setObjectName(QStringLiteral("RegFileImportDialog"));
    setWindowTitle(QStringLiteral("导入注册表文件"));
    createControls();
    showPlans();
}

void RegFileImportDialog::createControls() {
    auto* layout = new QVBoxLayout(this);
    auto* fileLabel = new QLabel(QStringLiteral("文件：%1").arg(preview_.fileName), this);
    fileLabel->setWordWrap(true);
    layout->addWidget(fileLabel);

    auto* games = new QHBoxLayout;
    games->addWidget(new QLabel(QStringLiteral("导入到："), this));
    for (int game = 0; game < kGameCount; ++game) {
        const GameImportPreview& entry = preview_.games[static_cast<std::size_t>(game)];
        auto* box =
            new QCheckBox(QString::fromLatin1(gameFacts(static_cast<GameKind>(game)).name), this);
        box->setObjectName(QStringLiteral("ImportGame%1").arg(game));
        // A game that cannot take the import starts disabled and unchecked, while an importable
        // game starts checked. The tooltip gives the reason a box is disabled: either the file
        // lacks that game, or the list's own reason.
        box->setEnabled(entry.canImport());
        box->setChecked(entry.canImport());
        if (!entry.inFile)
            box->setToolTip(QStringLiteral("文件中没有此游戏的Gateway列表"));
        else if (!entry.unavailable.isEmpty())
            box->setToolTip(entry.unavailable);
        // Each toggle re-runs showPlans, which marks unchosen games and re-evaluates the import
        // button.
        connect(box, &QCheckBox::toggled, this, [this] { showPlans(); });
        gameBoxes[static_cast<std::size_t>(game)] = box;
        games->addWidget(box);
    }
    games->addStretch();
    layout->addLayout(games);

    fileDefaultBox = new QCheckBox(QStringLiteral("采用文件中的默认Gateway"), this);
    fileDefaultBox->setObjectName(QStringLiteral("ImportFileDefault"));
    // As regedit takes it: the file's default is why servers hand out their files.
    fileDefaultBox->setChecked(true);
    connect(fileDefaultBox, &QCheckBox::toggled, this, [this] { showPlans(); });
    layout->addWidget(fileDefaultBox);

    // The four columns match the four cells that addGatewayRow appends for each gateway.
    previewModel = new QStandardItemModel(0, 4, this);
    previewModel->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("时区"),
                                             QStringLiteral("地址"), QStringLiteral("结果")});
    previewList = makeReportListView(QStringLiteral("ImportPreview"), previewModel,
                                     {140, 40, 150, 200}, this);
    // Root decoration is turned on so each game's branch shows its expand control.
    previewList->setRootIsDecorated(true);
    previewList->setMinimumSize(560, 260);
    layout->addWidget(previewList);

    // A file may hold many lines the import leaves: they scroll, the dialog keeps its size.
    notesLabel = new QLabel(preview_.notes.join(QLatin1Char('\n')));
    notesLabel->setObjectName(QStringLiteral("ImportNotes"));
    notesLabel->setWordWrap(true);
    notesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* notesArea = new QScrollArea(this);
    notesArea->setWidget(notesLabel);
    notesArea->setWidgetResizable(true);
    notesArea->setMaximumHeight(120);
    // The notes area is hidden when the file holds no notes.
    notesArea->setVisible(!preview_.notes.isEmpty());
    layout->addWidget(notesArea);

    auto* buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("导入"), QDialogButtonBox::AcceptRole);
    okButton->setObjectName(QStringLiteral("ImportOk"));
    cancelButton = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("ImportCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// One branch per game: its summary, then each gateway of the file with what becomes of it.
void RegFileImportDialog::showPlans() {
    // The whole tree is rebuilt on every call, so a toggle never leaves stale rows behind.
    previewModel->removeRows(0, previewModel->rowCount());
    bool changes = false;
    for (int game = 0; game < kGameCount; ++game) {
        const GameImportPreview& entry = preview_.games[static_cast<std::size_t>(game)];
        if (!entry.inFile)
            continue;
        QStandardItem* branch =
            cellItem(QString::fromLatin1(gameFacts(static_cast<GameKind>(game)).name));
        previewModel->appendRow(branch);
        // The branch spans all columns, so its summary can run past the name column. This is set
        // after appendRow, because row() is only valid once the item is in the model.
        previewList->setFirstColumnSpanned(branch->row(), QModelIndex(), true);
        // A game that is in the file but cannot import shows only its reason, with no rows, and
        // never counts towards enabling the import button.
        if (!entry.canImport()) {
            branch->setText(branch->text() + QStringLiteral("：") + entry.unavailable);
            continue;
        }
        const GatewayImportPlan& plan = entry.plan(takesFileDefault());
        const bool chosen = gameBoxes[static_cast<std::size_t>(game)]->isChecked();
        // Unchosen games still show their plan, marked as not imported, so the user can see what
        // they are turning down.
        branch->setText(QStringLiteral("%1：%2%3")
                            .arg(branch->text(), summary(plan, entry.defaultIndex),
                                 chosen ? QString() : QStringLiteral("（不导入）")));
        for (const ImportPreviewRow& row : importPreviewRows(plan))
            addGatewayRow(branch, row.gateway, QString::fromStdString(row.result));
        previewList->setExpanded(branch->index(), true);
        // The import button is enabled only when some checked game would add a row or change the
        // default. For example, a file whose gateways would all be skipped leaves it disabled.
        changes =
            changes || (chosen && (!plan.added.empty() || plan.defaultIndex != entry.defaultIndex));
    }
    okButton->setEnabled(changes);
}

std::vector<GameKind> RegFileImportDialog::chosenGames() const {
    std::vector<GameKind> games;
    // Only boxes that are both enabled and checked count, so a game that cannot import is never
    // returned.
    for (int game = 0; game < kGameCount; ++game)
        if (gameBoxes[static_cast<std::size_t>(game)]->isEnabled() &&
            gameBoxes[static_cast<std::size_t>(game)]->isChecked())
            games.push_back(static_cast<GameKind>(game));
    return games;
}

// This same box picks which of each game's two plans showPlans displays.
bool RegFileImportDialog::takesFileDefault() const {
    return fileDefaultBox->isChecked();
}

} // namespace vellicor
