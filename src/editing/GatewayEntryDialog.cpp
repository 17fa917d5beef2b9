/*
 * Builds a fixed-size gateway entry dialog: name, time zone and address edits, an UpDown bound to
 * the time zone edit, and OK and Cancel buttons. load sets its title and mode and fills the
 * fields. done keeps OK from closing until entryIsComplete and timeZoneIsValid pass, and entry
 * then returns the fields as GBK text. The mode must be set before the fields are filled, since
 * the time-zone-only mode clears and disables name and address. Every change to the time zone text
 * goes through timeZoneEdited, which clamps numbers out of range.
 */
#include "editing/GatewayEntryDialog.h"

#include "data/CurrentGateway.h"
#include "ui/GbkLengthValidator.h"
#include "ui/GbkText.h"
#include "ui/HandlerGuard.h"
#include "ui/UpDown.h"
#include "ui/UserMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vellicor {

namespace {

QLabel* makeLabel(const char* objectName, const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setBuddy(buddy);
    return label;
}

// The validator is reparented to the edit, so it is deleted along with it.
QLineEdit* makeEdit(const char* objectName, QValidator* validator, int width, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    validator->setParent(edit);
    edit->setValidator(validator);
    edit->setFixedWidth(width);
    return edit;
}

// A sign alone, or nothing, is a time zone being typed; letters never get in.
QValidator* timeZoneValidator() {
    // The validator matches the whole text, so "+1", "-" and "" pass, while a third digit or a
    // letter is refused.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]{0,2}")));
}

QPushButton* makeButton(const char* objectName, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

} // namespace

GatewayEntryDialog::GatewayEntryDialog(UserMessages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("InputF"));
    setWindowTitle(QStringLiteral("输入Gateway"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls come first because the layout places the widgets createControls made.
    createControls();
    layOutControls();
}

void GatewayEntryDialog::createControls() {
    nameEdit = makeEdit("Edit1", new GbkLengthValidator(std::nullopt, nullptr), 160, this);
    timeZoneEdit = makeEdit("Edit2", timeZoneValidator(), 40, this);
    addressEdit = makeEdit("Edit3", new GbkLengthValidator(kAddressCapacity, nullptr), 160, this);
    nameLabel = makeLabel("Label1", "名称", nameEdit, this);
    timeZoneLabel = makeLabel("Label2", "时区", timeZoneEdit, this);
    addressLabel = makeLabel("Label3", "地址", addressEdit, this);
    timeZoneUpDown = new UpDown(timeZoneEdit, kMinTimeZone, kMaxTimeZone, kStartTimeZone, this);
    timeZoneUpDown->setObjectName(QStringLiteral("UpDown1"));
    okButton = makeButton("OKButton", "确定", this);
    okButton->setDefault(true);
    cancelButton = makeButton("CancelButton", "取消", this);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Fires for programmatic changes too, including load's setText and the clamp in
    // timeZoneEdited.
    connect(timeZoneEdit, &QLineEdit::textChanged, this,
            [this] { runGuarded(messages_, [this] { timeZoneEdited(); }); });
}

void GatewayEntryDialog::layOutControls() {
    auto* timeZone = new QHBoxLayout;
    timeZone->setSpacing(0);
    timeZone->addWidget(timeZoneEdit);
    timeZone->addWidget(timeZoneUpDown);
    timeZone->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* grid = new QGridLayout(this);
    // The dialog takes the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(nameEdit, 0, 1);
    grid->addWidget(timeZoneLabel, 1, 0);
    grid->addLayout(timeZone, 1, 1);
    grid->addWidget(addressLabel, 2, 0);
    grid->addWidget(addressEdit, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void GatewayEntryDialog::load(const QString& caption, Mode mode, const GatewayEntry& entry) {
    setWindowTitle(caption);
    setMode(mode);
    // In TimeZoneOnly, setMode has just cleared name and address, and the entry's values are not
    // shown.
    if (mode == Mode::SingleEntry) {
        nameEdit->setText(fromGbk(entry.name));
        addressEdit->setText(fromGbk(entry.address));
    }
    // A time zone that timeZoneNumber accepts is set through the up-down; any other text is shown
    // as stored, for timeZoneIsValid to reject on OK.
    if (const std::optional<int> zone = timeZoneNumber(entry.timeZone))
        timeZoneUpDown->setPosition(*zone);
    else
        timeZoneEdit->setText(fromGbk(entry.timeZone));
}

GatewayEntry GatewayEntryDialog::entry() const {
    const std::string typedZone = toGbk(timeZoneEdit->text());
    const std::optional<int> zone = timeZoneNumber(typedZone);
    // A time zone that timeZoneNumber accepts comes back as std::to_string of its number; any
    // other text comes back as typed.
    return {toGbk(nameEdit->text()), zone ? std::to_string(*zone) : typedZone,
            toGbk(addressEdit->text())};
}

void GatewayEntryDialog::setMode(Mode mode) {
    mode_ = mode;
    const bool singleEntry = mode == Mode::SingleEntry;
    for (QWidget* control : {static_cast<QWidget*>(nameEdit), static_cast<QWidget*>(addressEdit),
                             static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(addressLabel)})
        control->setEnabled(singleEntry);
    // Cleared, so entry() returns an empty name and address in this mode.
    if (!singleEntry) {
        nameEdit->clear();
        addressEdit->clear();
    }
}

// OK closes only with a name, an address and a time zone in range; Cancel and the close box
// always close.
void GatewayEntryDialog::done(int result) {
    // The checks stop at the first failure, so only one message is shown at a time.
    if (result == QDialog::Accepted && (!entryIsComplete() || !timeZoneIsValid()))
        return;
    QDialog::done(result);
}

bool GatewayEntryDialog::timeZoneIsValid() {
    if (timeZoneNumber(toGbk(timeZoneEdit->text())))
        return true;
    messages_.tell(
        QStringLiteral("时区必须是 %1 到 %2 之间的整数。").arg(kMinTimeZone).arg(kMaxTimeZone),
        QStringLiteral("无法") + windowTitle());
    // Focus and selection go to the time zone so that the next keystrokes replace it.
    timeZoneEdit->setFocus(Qt::OtherFocusReason);
    timeZoneEdit->selectAll();
    return false;
}

bool GatewayEntryDialog::entryIsComplete() {
    // Name and address are not checked in TimeZoneOnly, where they are cleared and disabled.
    if (mode_ == Mode::TimeZoneOnly ||
        (!nameEdit->text().isEmpty() && !addressEdit->text().isEmpty()))
        return true;
    messages_.tell(QStringLiteral("请正确输入Gateway信息!"),
                   QStringLiteral("无法") + windowTitle());
    return false;
}

void GatewayEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, so each exec starts with focus on the first enabled field and its text
    // selected.
    prepareForShow();
}

void GatewayEntryDialog::prepareForShow() {
    QLineEdit* first = nameEdit->isEnabled() ? nameEdit : timeZoneEdit;
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

// A number past the range is brought back to its end; a sign alone waits for its digits.
void GatewayEntryDialog::timeZoneEdited() {
    bool isNumber = false;
    // toInt fails on "", "+" and "-", which are left as they are for more typing.
    const int zone = timeZoneEdit->text().toInt(&isNumber);
    if (!isNumber)
        return;
    // Setting the bound raises textChanged again; that pass finds a number in range and changes
    // nothing more.
    if (zone > kMaxTimeZone)
        timeZoneEdit->setText(QString::number(kMaxTimeZone));
    else if (zone < kMinTimeZone)
        timeZoneEdit->setText(QString::number(kMinTimeZone));
}

} // namespace vellicor
