/*
 * A dialog that edits a favourite's description and server-type byte. load fills the line edit and
 * the boxes, holding aside a byte no box can show. entry builds the result from the boxes, or
 * leaves the type out while that byte is still held. done keeps the dialog open on OK until the
 * description converts to GBK without loss. The server-type radio buttons carry their type code as
 * their group id, so the checked id is the code itself, and the help button opens the explanation
 * window through a factory set from outside.
 */
#include "favourites/FavouriteNoteDialog.h"

#include "data/FavouriteRecords.h"
#include "data/ServerTypeTable.h"
#include "platform/text/Gbk.h"
#include "ui/GbkLengthValidator.h"
#include "ui/GbkText.h"
#include "ui/HandlerGuard.h"
#include "ui/UserMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vellicor {

namespace {

// Gives each button the object name of its form control along with its caption.
QPushButton* makeButton(const char* objectName, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

} // namespace

FavouriteNoteDialog::FavouriteNoteDialog(UserMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("IntrDlg"));
    setWindowTitle(QStringLiteral("修改说明和服务器类型"));
    // A fixed-size dialog whose title bar keeps only the close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    createControls();
    layOutControls();
}

void FavouriteNoteDialog::createControls() {
    serverTypeGroup = new QGroupBox(QStringLiteral("服务器类型"), this);
    serverTypeGroup->setObjectName(QStringLiteral("RadioGroup1"));
    serverTypeButtons = new QButtonGroup(this);
    for (const ServerTypeFacts& type : kServerTypeTable) {
        const int code = type.code;
        auto* item = new QRadioButton(QString::fromUtf8(type.name), serverTypeGroup);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(code));
        // The button's group id and its slot in serverTypeItems are both the table code, which
        // entry and setServerType rely on.
        serverTypeButtons->addButton(item, code);
        serverTypeItems[static_cast<std::size_t>(code)] = item;
    }
    d2gsCheckBox = new QCheckBox(QStringLiteral("D2GS"), serverTypeGroup);
    d2gsCheckBox->setObjectName(QStringLiteral("CheckBox1"));

    noteEdit = new QLineEdit(this);
    noteEdit->setObjectName(QStringLiteral("Edit1"));
    // The validator bounds the description by its GBK byte count, kFavouriteNoteBytes, not by its
    // number of characters.
    noteEdit->setValidator(new GbkLengthValidator(kFavouriteNoteBytes, noteEdit));
    noteLabel = new QLabel(QStringLiteral("说明"), this);
    noteLabel->setObjectName(QStringLiteral("Label1"));
    noteLabel->setBuddy(noteEdit);

    okButton = makeButton("oxButton1", "确定", this);
    okButton->setDefault(true);
    cancelButton = makeButton("oxButton2", "取消", this);
    serverTypesButton = makeButton("oxButton3", "说明", this);

    // Only the user's own choice replaces a kept unknown byte.
    connect(serverTypeButtons, &QButtonGroup::idClicked, this, [this] { keptServerType_.reset(); });
    connect(d2gsCheckBox, &QCheckBox::clicked, this, [this] { keptServerType_.reset(); });
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // runGuarded reports a failure to open the explanation window in a message instead of letting
    // it leave the slot.
    connect(serverTypesButton, &QPushButton::clicked, this,
            [this] { runGuarded(messages_, [this] { showServerTypes(); }); });
}

// The radio group lays its items out in two columns, filled top to bottom; the D2GS box
// takes the free place of the second column.
void FavouriteNoteDialog::layOutControls() {
    auto* group = new QGridLayout(serverTypeGroup);
    group->setHorizontalSpacing(24);
    group->setVerticalSpacing(6);
    // With five types this gives three rows. Codes 0 to 2 fill column 0, and codes 3 and 4 take
    // rows 0 and 1 of column 1. The D2GS box goes to row 5 % 3 = 2 of column 1.
    constexpr int kRowsPerColumn = (kServerTypeCount + 1) / 2;
    for (int code = 0; code < kServerTypeCount; ++code)
        group->addWidget(serverTypeItems[static_cast<std::size_t>(code)], code % kRowsPerColumn,
                         code / kRowsPerColumn);
    group->addWidget(d2gsCheckBox, kServerTypeCount % kRowsPerColumn, 1);

    auto* note = new QHBoxLayout;
    note->addWidget(noteLabel);
    note->addWidget(noteEdit, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(serverTypesButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(serverTypeGroup);
    layout->addLayout(note);
    layout->addLayout(buttons);
    noteEdit->setMinimumWidth(220);
}

void FavouriteNoteDialog::load(const GatewayRecord& favourite) {
    noteEdit->setText(fromGbk(favourite.Note.view()));
    setServerType(favourite.ServerType);
}

void FavouriteNoteDialog::setServerType(std::uint8_t serverType) {
    const bool known = isKnownServerType(serverType);
    // A known byte clears any kept one, so a byte from an earlier load never carries over.
    keptServerType_ = known ? std::nullopt : std::optional<std::uint8_t>(serverType);
    // An exclusive group cannot be left with nothing checked, so it lets go for a moment.
    serverTypeButtons->setExclusive(false);
    for (int code = 0; code < kServerTypeCount; ++code)
        serverTypeItems[static_cast<std::size_t>(code)]->setChecked(
            known && serverTypeCode(serverType) == code);
    serverTypeButtons->setExclusive(true);
    // The D2GS flag is shown only for a known byte; for an unknown one every box stays clear.
    d2gsCheckBox->setChecked(known && (serverType & kD2gsFlag) != 0);
}

FavouriteNoteEntry FavouriteNoteDialog::entry() const {
    FavouriteNoteEntry entry;
    entry.note = toGbk(noteEdit->text());
    if (!keptServerType_) {
        // checkedId is -1 when no type is checked, which becomes code 0. For example, code 3 with
        // D2GS checked gives 3 | kD2gsFlag.
        const int code = serverTypeButtons->checkedId();
        entry.serverType = static_cast<std::uint8_t>((code < 0 ? 0 : code) |
                                                     (d2gsCheckBox->isChecked() ? kD2gsFlag : 0));
    }
    return entry;
}

// OK closes only with a description that GBK can hold whole; a character it cannot hold
// would be stored as '?'.
void FavouriteNoteDialog::done(int result) {
    // Both the OK button and the default-button key end here; cancel and close pass straight
    // through to QDialog.
    if (result == QDialog::Accepted && !noteIsStorable())
        return;
    QDialog::done(result);
}

bool FavouriteNoteDialog::noteIsStorable() {
    const QString text = noteEdit->text();
    if (toGbkExactly(text))
        return true;
    messages_.tell(QStringLiteral("说明中有GBK编码不能表示的字符，请修改后再确定。"),
                   windowTitle());
    // Focus goes back to the description so the user can correct it at once.
    noteEdit->setFocus(Qt::OtherFocusReason);
    return false;
}

void FavouriteNoteDialog::showServerTypes() {
    if (serverTypesDialog_)
        serverTypesDialog_().exec();
}

} // namespace vellicor
