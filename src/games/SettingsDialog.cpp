/*
 * Builds the settings dialog in code: three tab pages for games, connection and view, plus OK and
 * Cancel, with each control given its form object name. load copies the window's settings into the
 * controls and keeps the game files aside. Each showing then copies those files into the working
 * copy and the file boxes, so changes made through the game page's commands last for that showing
 * only. values reads everything back, and done keeps the dialog open on OK while any file box
 * holds a path GBK cannot store.
 */
#include "games/SettingsDialog.h"

#include "data/GameTable.h"
#include "platform/registry/Registry.h"
#include "platform/wine/GbkPath.h"
#include "ui/GbkText.h"
#include "ui/HandlerGuard.h"
#include "ui/QtPaths.h"
#include "ui/UpDown.h"
#include "ui/UserMessages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vellicor {

namespace {

constexpr int kGameFileEditWidth = 121;

// The form's names of each game's row: its file box, 更改 and 修复注册表.
struct GameRowNames {
    GameKind game;
    const char* edit;
    const char* change;
    const char* repair;
};
constexpr std::array<GameRowNames, kGameCount> kGameRowNames{{
    {gkWarCraft3, "Edit2", "oxButton3", "oxButton6"},
    {gkDiablo2, "Edit3", "oxButton4", "oxButton7"},
    {gkStarCraft, "Edit4", "oxButton5", "oxButton8"},
}};
static_assert(rowsInPlace<&GameRowNames::game>(kGameRowNames));

// With auto-default off, a focused button does not become the dialog's default, so Enter still
// reaches OK, which layOutDialog makes the default.
QPushButton* makeButton(const QString& objectName, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* makeCheckBox(const char* objectName, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

QWidget* makePage(const char* objectName, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(objectName));
    return page;
}

} // namespace

// fileDialog_ is given the member registry_; this works because registry_ is declared, and so
// initialised, before fileDialog_.
SettingsDialog::SettingsDialog(Registry& registry, UserMessages& messages, FileDialogs& fileDialogs,
                               QWidget* parent)
    : QDialog(parent), messages_(messages), registry_(registry),
      fileDialog_(registry_, fileDialogs, messages) {
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("设置"));
    // With CustomizeWindowHint, only the listed hints appear, leaving a title and a close button
    // and no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    layOutDialog();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::layOutDialog() {
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    // The game page is added first, so it is tab 0, which gameFilesCanBeStored switches to.
    pages->addTab(createGamePage(), QStringLiteral("游戏"));
    pages->addTab(createConnectionPage(), QStringLiteral("网络连接"));
    pages->addTab(createViewPage(), QStringLiteral("界面"));

    okButton = makeButton(QStringLiteral("oxButton1"), "确定", this);
    okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    cancelButton = makeButton(QStringLiteral("oxButton2"), "取消", this);
    cancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(pages);
    layout->addLayout(buttons);
}

// One row per game: its file, 更改 and 修复注册表; WarCraft III also has 版本信息.
QWidget* SettingsDialog::createGamePage() {
    QWidget* page = makePage("TabSheet3", this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 14, 12, 14);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(14);
    for (const GameRowNames& names : kGameRowNames) {
        const GameKind kind = names.game;
        const auto index = static_cast<std::size_t>(kind);
        // Each game's grid row is its GameKind value, so the build report button placed on row
        // gkWarCraft3 lines up with that game's row.
        const int row = kind;
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(names.edit));
        edit->setFixedWidth(kGameFileEditWidth);
        auto* label = new QLabel(QString::fromLatin1(gameFacts(kind).name), page);
        label->setBuddy(edit);
        // All three control arrays are indexed by the GameKind value, the same index
        // workingGameFiles_ uses.
        gameFileEdits[index] = edit;
        changeButtons[index] = makeButton(QString::fromLatin1(names.change), "更改", page);
        repairButtons[index] = makeButton(QString::fromLatin1(names.repair), "修复注册表", page);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(changeButtons[index], row, 2);
        grid->addWidget(repairButtons[index], row, 3);

        // kind is captured by value, so each row's buttons act on their own game.
        connect(changeButtons[index], &QPushButton::clicked, this,
                [this, kind] { runGuarded(messages_, [this, kind] { chooseGameFile(kind); }); });
        connect(repairButtons[index], &QPushButton::clicked, this,
                [this, kind] { runGuarded(messages_, [this, kind] { repairRegistry(kind); }); });
    }
    buildReportButton = makeButton(QStringLiteral("oxButton9"), "版本信息", page);
    grid->addWidget(buildReportButton, gkWarCraft3, 4);
    // The empty row after the last game takes the spare height and keeps the game rows packed at
    // the top.
    grid->setRowStretch(kGameCount, 1);
    connect(buildReportButton, &QPushButton::clicked, this,
            [this] { runGuarded(messages_, [this] { showWar3BuildReport(); }); });
    return page;
}

QWidget* SettingsDialog::createConnectionPage() {
    QWidget* page = makePage("TabSheet1", this);
    timeOutEdit = new QLineEdit(page);
    timeOutEdit->setObjectName(QStringLiteral("Edit1"));
    timeOutEdit->setFixedWidth(48);
    // Only digits can be typed, possibly none, so toInt in timeOutEdited fails only on an empty
    // box or a number too long for int.
    timeOutEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), timeOutEdit));
    timeOutUpDown = new UpDown(timeOutEdit, kMinTimeOut, kMaxTimeOut, 10, page);
    timeOutUpDown->setObjectName(QStringLiteral("UpDown1"));
    auto* label = new QLabel(QStringLiteral("服务器测试连接超时(秒)"), page);
    label->setBuddy(timeOutEdit);
    // textChanged also fires when timeOutEdited itself calls setText, which re-enters the handler
    // with the clamped text.
    connect(timeOutEdit, &QLineEdit::textChanged, this,
            [this] { runGuarded(messages_, [this] { timeOutEdited(); }); });

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(timeOutEdit);
    row->addWidget(timeOutUpDown);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 18, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* SettingsDialog::createViewPage() {
    QWidget* page = makePage("TabSheet2", this);
    toolBarsBox = makeCheckBox("CheckBox2", "显示工具栏", page);
    favouritesBox = makeCheckBox("CheckBox4", "显示常用列表", page);
    multiSelectBox = makeCheckBox("CheckBox1", "列表允许多重选择", page);
    saveOnExitBox = makeCheckBox("CheckBox3", "退出时保存设置信息", page);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 18, 16, 12);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(14);
    grid->addWidget(toolBarsBox, 0, 0);
    grid->addWidget(favouritesBox, 1, 0);
    grid->addWidget(multiSelectBox, 0, 1);
    grid->addWidget(saveOnExitBox, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

const std::filesystem::path& SettingsDialog::registryPrefix() const {
    return registry_.prefixDir();
}

// Shown in whole seconds, at the nearest bound when outside the spin control's range.
void SettingsDialog::load(const SettingsValues& values) {
    // Integer division drops milliseconds, so 30500 shows as 30.
    timeOutUpDown->setPosition(values.connectionTimeOut / 1000);
    multiSelectBox->setChecked(values.multiSelect);
    toolBarsBox->setChecked(values.toolBarsShown);
    saveOnExitBox->setChecked(values.saveOnExit);
    favouritesBox->setChecked(values.favouritesShown);
    // The boxes are not filled here; prepareForShow does that on each showing, from this copy.
    shownGameFiles_ = values.gameFiles;
}

SettingsValues SettingsDialog::values() const {
    SettingsValues values;
    // The spin control holds at most kMaxTimeOut, so the int16 cast holds 999 and the result is at
    // most 999000 ms; a position of 30 gives 30000.
    values.connectionTimeOut = static_cast<std::int16_t>(timeOutUpDown->position()) * 1000;
    for (std::size_t game = 0; game < gameFileEdits.size(); ++game)
        values.gameFiles[game] = toGbk(gameFileEdits[game]->text());
    values.multiSelect = multiSelectBox->isChecked();
    values.toolBarsShown = toolBarsBox->isChecked();
    values.saveOnExit = saveOnExitBox->isChecked();
    values.favouritesShown = favouritesBox->isChecked();
    return values;
}

void SettingsDialog::showEvent(QShowEvent* event) {
    // The base handler runs first, then the working files and boxes are reset for this showing.
    QDialog::showEvent(event);
    prepareForShow();
}

// Each showing works on the window's files afresh.
void SettingsDialog::prepareForShow() {
    // This drops whatever the last showing's commands changed, including a file chosen before
    // Cancel.
    workingGameFiles_ = shownGameFiles_;
    for (std::size_t game = 0; game < gameFileEdits.size(); ++game)
        gameFileEdits[game]->setText(fromGbk(workingGameFiles_[game]));
}

// Out-of-range numbers snap to the bounds; an empty box is a number being typed, and the spin
// control keeps its last number until there is one.
void SettingsDialog::timeOutEdited() {
    bool isNumber = false;
    const int seconds = timeOutEdit->text().toInt(&isNumber);
    if (!isNumber)
        return;
    // Typing 1500 sets the text to 999; the resulting textChanged call finds 999 in range and
    // makes the spin control follow. Typing 0 becomes 1 the same way.
    if (seconds > kMaxTimeOut)
        timeOutEdit->setText(QString::number(kMaxTimeOut));
    else if (seconds < kMinTimeOut)
        timeOutEdit->setText(QString::number(kMinTimeOut));
    else
        timeOutUpDown->followBuddy();
}

void SettingsDialog::done(int result) {
    // Only OK is checked, so Cancel and the close button always close the dialog.
    if (result == QDialog::Accepted && !gameFilesCanBeStored())
        return;
    QDialog::done(result);
}

// A typed path GBK cannot hold would be stored with '?' in its names: OK refuses it.
bool SettingsDialog::gameFilesCanBeStored() {
    // Boxes are checked in GameKind order, and only the first refused box is reported;
    // gbkPathRefusal returns an empty string when a path is accepted.
    for (QLineEdit* edit : gameFileEdits) {
        const std::string refusal = gbkPathRefusal(pathFromQt(edit->text()));
        if (refusal.empty())
            continue;
        // The game page is brought forward and the offending box focused before the message, so
        // the user lands on it.
        pages->setCurrentIndex(0);
        edit->setFocus(Qt::OtherFocusReason);
        messages_.tell(QString::fromStdString(refusal), windowTitle());
        return false;
    }
    return true;
}

} // namespace vellicor
