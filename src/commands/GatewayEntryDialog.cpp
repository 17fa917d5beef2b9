/*
 * Builds the dialog in which a gateway's name, time zone and address are entered. The constructor
 * creates the controls and then lays them out. The time zone box is paired with an UpDown bounded
 * by kMinTimeZone and kMaxTimeZone, and it is clamped to that range as the user types. setMode
 * switches between a whole entry and the time zone alone. OK reaches done, which asks
 * FormCloseQuery before the dialog may close, and each showing moves focus to the first enabled
 * box.
 */
#include "commands/GatewayEntryDialog.h"

#include "app/GbkText.h"
#include "app/HandlerGuard.h"
#include "app/UserMessages.h"
#include "commands/GbkLengthValidator.h"
#include "commands/UpDown.h"
#include "data/IntegerText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vellicor {

namespace {

// The buddy lets the label's mnemonic move focus to its box.
QLabel* makeLabel(const char* objectName, const char* caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setBuddy(buddy);
    return label;
}

// The validator, owned by the edit, limits the text to maxBytes counted in GBK. The width is fixed
// in pixels.
QLineEdit* makeEdit(const char* objectName, int maxBytes, int width, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setValidator(new GbkLengthValidator(maxBytes, edit));
    edit->setFixedWidth(width);
    return edit;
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
    // The controls must exist before the layout can place them.
    createControls();
    layOutControls();
}

void GatewayEntryDialog::createControls() {
    Edit1 = makeEdit("Edit1", kNameBytes, 160, this);
    Edit2 = makeEdit("Edit2", kTimeZoneBytes, 40, this);
    Edit3 = makeEdit("Edit3", kAddressBytes, 160, this);
    Label1 = makeLabel("Label1", "名称", Edit1, this);
    Label2 = makeLabel("Label2", "时区", Edit2, this);
    Label3 = makeLabel("Label3", "地址", Edit3, this);
    // The UpDown steps Edit2 from kStartTimeZone within kMinTimeZone..kMaxTimeZone.
    UpDown1 = new UpDown(Edit2, kMinTimeZone, kMaxTimeZone, kStartTimeZone, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    OKButton = makeButton("OKButton", "确定", this);
    OKButton->setDefault(true);
    CancelButton = makeButton("CancelButton", "取消", this);

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The clamp runs under runGuarded with the dialog's messages, because Edit2Change can raise a
    // conversion error on text that is not a whole number.
    connect(Edit2, &QLineEdit::textChanged, this,
            [this] { runGuarded(messages_, [this] { Edit2Change(); }); });
}

void GatewayEntryDialog::layOutControls() {
    auto* timeZone = new QHBoxLayout;
    timeZone->setSpacing(0);
    timeZone->addWidget(Edit2);
    timeZone->addWidget(UpDown1);
    timeZone->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* grid = new QGridLayout(this);
    // The fixed size constraint keeps the dialog at its layout's size hint, so it cannot be
    // resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addLayout(timeZone, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    // The button row spans both columns; its leading stretch pushes the buttons to the right.
    grid->addLayout(buttons, 3, 0, 1, 2);
}

// Time-zone-only mode disables and empties the name and address boxes. Going back to SingleEntry
// enables them again but does not refill them, so the caller sets their texts.
void GatewayEntryDialog::setMode(Mode mode) {
    mode_ = mode;
    const bool singleEntry = mode == Mode::SingleEntry;
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit3),
                             static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3)})
        control->setEnabled(singleEntry);
    if (!singleEntry) {
        Edit1->clear();
        Edit3->clear();
    }
}

// OK closes only with a name and an address; Cancel and the close box always close.
void GatewayEntryDialog::done(int result) {
    // Returning without calling the base keeps the dialog open; accept arrives here as Accepted.
    if (result == QDialog::Accepted && !FormCloseQuery())
        return;
    QDialog::done(result);
}

bool GatewayEntryDialog::FormCloseQuery() {
    // In TimeZoneOnly mode the name and address are disabled, so the check always passes.
    if (mode_ == Mode::TimeZoneOnly || (!Edit1->text().isEmpty() && !Edit3->text().isEmpty()))
        return true;
    // The message's caption is built from the current window title, so it follows whichever title
    // the caller set.
    messages_.tell(QStringLiteral("请正确输入Gateway信息!"),
                   QStringLiteral("无法") + windowTitle());
    return false;
}

void GatewayEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base runs first; focus is then set on the shown dialog.
    FormShow();
}

void GatewayEntryDialog::FormShow() {
    // Edit1 is disabled in time-zone-only mode, so Edit2 takes the focus there. Selecting all
    // makes typing replace the text.
    QLineEdit* first = Edit1->isEnabled() ? Edit1 : Edit2;
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

// Text that is not a whole number raises the conversion error and stays as typed.
void GatewayEntryDialog::Edit2Change() {
    const QString text = Edit2->text();
    if (text.isEmpty())
        return;
    // For example, "15" gives 15, which is above 12, so the box becomes "12"; "-20" becomes "-12".
    // setText fires textChanged again, but the new value is in range, so the second pass changes
    // nothing.
    const int zone = strToInt(toGbk(text));
    if (zone > kMaxTimeZone)
        Edit2->setText(QString::number(kMaxTimeZone));
    else if (zone < kMinTimeZone)
        Edit2->setText(QString::number(kMinTimeZone));
}

} // namespace vellicor
