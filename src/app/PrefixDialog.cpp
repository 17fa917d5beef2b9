/*
 * Shows the Wine prefixes found, with origin, games and path, marks the one in use in bold and
 * makes it current, and lets the user pick a row or browse to another folder. Either way the
 * choice goes to chosen_ and the dialog is accepted. The list can be filled again through
 * showPrefixes, which swaps the searching label for the found one. Each row's origin cell keeps
 * its index into prefixes_, which is how a chosen row maps back to its FoundPrefix. Handlers run
 * through runGuarded with messages_.
 */
#include "app/PrefixDialog.h"

#include "app/PrefixTexts.h"
#include "platform/files/DataLocations.h"
#include "platform/prefixes/PrefixFiles.h"
#include "ui/FolderDialogs.h"
#include "ui/HandlerGuard.h"
#include "ui/QtPaths.h"
#include "ui/UserMessages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace vellicor {

namespace {

const QString kCaption = QStringLiteral("选择Wine前缀");
const QString kFoundLabel = QStringLiteral("找到的Wine前缀：");

QPushButton* makeButton(const char* objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

} // namespace

PrefixDialog::PrefixDialog(const std::filesystem::path& current, FolderDialogs& folders,
                           UserMessages& messages, QWidget* parent)
    : QDialog(parent), current_(current), folders_(folders), messages_(messages) {
    setObjectName(QStringLiteral("PrefixDialog"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    layOutControls();
    fillPrefixList();
    // This runs after filling, so a row made current there can already enable OK.
    updateCommandStates();
}

void PrefixDialog::showPrefixes(std::vector<FoundPrefix> prefixes) {
    prefixes_ = std::move(prefixes);
    searching_ = false;
    listLabel_->setText(kFoundLabel);
    // Old rows go first, since fillPrefixList only appends.
    prefixModel_->removeRows(0, prefixModel_->rowCount());
    fillPrefixList();
    updateCommandStates();
}

void PrefixDialog::createControls() {
    listLabel_ = new QLabel(QStringLiteral("正在查找Wine前缀……"), this);
    listLabel_->setObjectName(QStringLiteral("PrefixListLabel"));
    prefixModel_ = new QStandardItemModel(0, 3, this);
    prefixModel_->setHorizontalHeaderLabels(
        {QStringLiteral("来源"), QStringLiteral("游戏"), QStringLiteral("路径")});
    prefixList_ = new QTreeView(this);
    prefixList_->setObjectName(QStringLiteral("PrefixList"));
    prefixList_->setModel(prefixModel_);
    prefixList_->setRootIsDecorated(false);
    prefixList_->setUniformRowHeights(true);
    prefixList_->setAlternatingRowColors(true);
    prefixList_->setSelectionMode(QAbstractItemView::SingleSelection);
    prefixList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    prefixList_->setTextElideMode(Qt::ElideMiddle);
    listLabel_->setBuddy(prefixList_);

    otherFolderButton_ = makeButton("OtherFolderButton", QStringLiteral("其他文件夹(&O)..."), this);
    okButton_ = makeButton("OKButton", QStringLiteral("确定"), this);
    okButton_->setDefault(true);
    cancelButton_ = makeButton("CancelButton", QStringLiteral("取消"), this);

    // Wraps a member handler so it runs under runGuarded, which reports errors through messages_.
    auto guarded = [this](void (PrefixDialog::*handler)()) {
        return [this, handler] { runGuarded(messages_, [this, handler] { (this->*handler)(); }); };
    };
    connect(prefixList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(&PrefixDialog::updateCommandStates));
    // Activation (double click or Enter) first makes the row current, so chooseSelectedPrefix
    // finds it selected.
    connect(prefixList_, &QTreeView::activated, this, [this](const QModelIndex& index) {
        runGuarded(messages_, [this, index] {
            prefixList_->setCurrentIndex(index);
            chooseSelectedPrefix();
        });
    });
    connect(otherFolderButton_, &QPushButton::clicked, this,
            guarded(&PrefixDialog::chooseOtherFolder));
    connect(okButton_, &QPushButton::clicked, this, guarded(&PrefixDialog::chooseSelectedPrefix));
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void PrefixDialog::layOutControls() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(otherFolderButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(listLabel_);
    layout->addWidget(prefixList_, 1);
    layout->addLayout(buttons);
}

void PrefixDialog::fillPrefixList() {
    const auto currentKey = sameFolderKey(current_);
    for (std::size_t i = 0; i < prefixes_.size(); ++i) {
        const FoundPrefix& prefix = prefixes_[i];
        const QList<QStandardItem*> cells{new QStandardItem(prefixOriginText(prefix)),
                                          new QStandardItem(prefixGamesText(prefix.tags)),
                                          new QStandardItem(prefixPathText(prefix.path))};
        // The row's index into prefixes_, read back by chooseSelectedPrefix.
        cells[OriginColumn]->setData(static_cast<qulonglong>(i), Qt::UserRole);
        QString tip =
            prefixPathText(prefix.path) + QStringLiteral("\n架构：") + prefixArchText(prefix.arch);
        // Both sides go through sameFolderKey, the same way the current prefix was keyed above.
        const bool inUse = sameFolderKey(prefix.path) == currentKey;
        if (inUse)
            tip += QStringLiteral("\n正在使用");
        for (QStandardItem* cell : cells) {
            cell->setEditable(false);
            cell->setToolTip(tip);
            if (inUse) {
                QFont bold;
                bold.setBold(true);
                cell->setFont(bold);
            }
        }
        prefixModel_->appendRow(cells);
        // The list opens on the row in use.
        if (inUse)
            prefixList_->setCurrentIndex(cells[OriginColumn]->index());
    }
    // Columns are sized to their contents before fitToPrefixList adds up their widths.
    for (int column : {OriginColumn, GamesColumn, PathColumn})
        prefixList_->resizeColumnToContents(column);
    fitToPrefixList();
}

// Wide enough for whole paths where the screen allows, since the path tells prefixes apart.
void PrefixDialog::fitToPrefixList() {
    const int frame = 2 * prefixList_->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int listWidth = frame + scrollBar;
    for (int column : {OriginColumn, GamesColumn, PathColumn})
        listWidth += prefixList_->columnWidth(column);
    // Room for 6 to 16 rows: 3 prefixes still get 6 rows of height, and 40 get 16 with scrolling.
    const int rows = std::clamp(prefixModel_->rowCount(), 6, 16);
    // sizeHintForRow gives -1 with no row 0, so an empty list falls back to the font height.
    const int rowHeight = std::max(prefixList_->sizeHintForRow(0), fontMetrics().height());
    const int listHeight = frame + prefixList_->header()->sizeHint().height() + rows * rowHeight;

    const QSize small = prefixList_->minimumSize();
    // The list's minimum is raised only while sizeHint is taken, then restored so the user can
    // still shrink the dialog.
    prefixList_->setMinimumSize(listWidth, listHeight);
    QSize wanted = sizeHint();
    prefixList_->setMinimumSize(small);
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

void PrefixDialog::updateCommandStates() {
    // OK works only with a selected row.
    okButton_->setEnabled(prefixList_->selectionModel()->hasSelection());
}

void PrefixDialog::chooseSelectedPrefix() {
    const QModelIndexList selected = prefixList_->selectionModel()->selectedRows(OriginColumn);
    if (selected.isEmpty())
        return;
    // Reads back the index stored on the origin cell.
    const auto index = selected.first().data(Qt::UserRole).toULongLong();
    chosen_ = prefixes_.at(static_cast<std::size_t>(index)).path;
    accept();
}

// A folder without registry files would get new, empty ones: fine for a prefix Wine has not
// made yet, a mistake for most other folders, so the user confirms it.
void PrefixDialog::chooseOtherFolder() {
    // Browsing starts at the selected row's path, or at the home folder when no row is selected.
    const QModelIndexList selected = prefixList_->selectionModel()->selectedRows(PathColumn);
    const QString start =
        selected.isEmpty() ? prefixPathText(homeDir()) : selected.first().data().toString();
    const std::optional<QString> folder =
        folders_.existingFolder(QStringLiteral("选择Wine前缀文件夹"), start);
    // A cancelled or empty choice keeps the dialog open with nothing chosen.
    if (!folder || folder->isEmpty())
        return;
    const std::filesystem::path path = pathFromQt(*folder);
    // Declining the question keeps the dialog open.
    if (!hasRegistryFiles(path) &&
        !messages_.ask(QStringLiteral("文件夹“%1”中没有user.reg和system.reg，不是Wine前缀。\n"
                                      "仍然使用这个文件夹吗？")
                           .arg(*folder),
                       kCaption))
        return;
    chosen_ = path;
    accept();
}

} // namespace vellicor
