/*
 * Tests the gateway entry dialog by itself, with a fake message sink: its initial form, the limits
 * and character checks of each box, time zone clamping and stepping, the checks made when OK is
 * pressed, and how each mode enables controls and places focus. A modal exec() is driven by a
 * zero-delay timer that acts once the event loop runs, then closes the dialog if it is still open.
 * Refusals are observed as messages recorded by the fake rather than shown on screen.
 */
#include "FakeUserMessages.h"

#include "EntryDialogControls.h"
#include "editing/GatewayEntryDialog.h"
#include "ui/UpDown.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace vellicor::test {
namespace {

// Empty name and address with the form's initial time zone of 8, so OK can be accepted when a test
// fills only what it checks.
const GatewayEntry kEmptyEntry{{}, "8", {}};

class EntryDialogTest : public ::testing::Test {
protected:
    // Types text one character at a time, as the keyboard does.
    static void type(QLineEdit* edit, const QString& text) {
        // Inserting one character at a time lets the edit judge each keystroke on its own. A
        // single insert of the whole text is judged as one paste, which is refused whole.
        for (QChar c : text)
            edit->insert(QString(c));
    }
    // Shows the dialog modally, presses OK and reports whether it closed.
    bool confirmCloses() {
        bool stayedOpen = false;
        // The zero-delay timer fires only after exec() has started its loop, so the OK click acts
        // on the shown dialog. If the dialog is still visible afterwards, OK was refused, and
        // reject() ends exec() so the test can continue.
        QTimer::singleShot(0, &dialog, [this, &stayedOpen] {
            controlsOf(dialog).okButton->click();
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        const int result = dialog.exec();
        // Accepted must coincide with closing through OK, so a refused OK followed by the reject
        // above reports Rejected.
        EXPECT_EQ(result == QDialog::Accepted, !stayedOpen);
        return !stayedOpen;
    }

    // messages is declared before dialog, because members are built in declaration order and
    // dialog is built from messages.
    FakeUserMessages messages;
    GatewayEntryDialog dialog{messages};
};

TEST_F(EntryDialogTest, StartsAsTheFormIsDesigned) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("输入Gateway"));
    EXPECT_EQ(controlsOf(dialog).nameLabel->text(), QStringLiteral("名称"));
    EXPECT_EQ(controlsOf(dialog).timeZoneLabel->text(), QStringLiteral("时区"));
    EXPECT_EQ(controlsOf(dialog).addressLabel->text(), QStringLiteral("地址"));
    EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QStringLiteral("8"));
    EXPECT_EQ(controlsOf(dialog).timeZoneUpDown->position(), 8);
    EXPECT_TRUE(controlsOf(dialog).okButton->isDefault());
    EXPECT_EQ(controlsOf(dialog).okButton->text(), QStringLiteral("确定"));
    EXPECT_EQ(controlsOf(dialog).cancelButton->text(), QStringLiteral("取消"));
    // The form names are checked too, because EntryDialogControls finds the controls by these
    // names.
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Label1", "Label2", "Label3", "UpDown1"})
        EXPECT_NE(dialog.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// The address box takes the longest host name and no more, counted in GBK bytes (a Chinese
// character takes two); a name is kept whole however long; the time zone takes a sign and two
// digits.
TEST_F(EntryDialogTest, BoxesTakeWholeTextsUpToTheirLimits) {
    const QString official = QStringLiteral("connect-forever.classic.blizzard.com");
    // A name of 30 Chinese characters (60 GBK bytes) is kept whole. "0000" keeps its first two
    // digits, and a sign is taken only in front. 254 ASCII letters are cut to 253, while 127
    // Chinese characters (254 bytes) are cut to 126 (252 bytes), because the 127th character would
    // pass 253 bytes.
    const struct {
        QLineEdit* edit;
        QString typed;
        QString kept;
    } cases[] = {
        {controlsOf(dialog).nameEdit, QString(30, QChar(0x6E38)), QString(30, QChar(0x6E38))},
        {controlsOf(dialog).nameEdit, QString(40, QLatin1Char('n')), QString(40, QLatin1Char('n'))},
        {controlsOf(dialog).timeZoneEdit, QStringLiteral("0000"), QStringLiteral("00")},
        {controlsOf(dialog).timeZoneEdit, QStringLiteral("-"), QStringLiteral("-")},
        {controlsOf(dialog).timeZoneEdit, QStringLiteral("+8"), QStringLiteral("+8")},
        {controlsOf(dialog).timeZoneEdit, QStringLiteral("a8b"), QStringLiteral("8")},
        {controlsOf(dialog).timeZoneEdit, QStringLiteral("8-"), QStringLiteral("8")},
        {controlsOf(dialog).addressEdit, official, official},
        {controlsOf(dialog).addressEdit, QString(254, QLatin1Char('a')),
         QString(253, QLatin1Char('a'))},
        {controlsOf(dialog).addressEdit, QString(127, QChar(0x620F)), QString(126, QChar(0x620F))},
    };
    for (const auto& c : cases) {
        c.edit->clear();
        type(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept)
            << c.edit->objectName().toStdString() << ' ' << c.typed.toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Such a character would be stored as '?'; it is refused as typed or pasted.
TEST_F(EntryDialogTest, BoxesRefuseCharactersGbkCannotHold) {
    const struct {
        QLineEdit* edit;
        QString typed;
        QString kept;
    } cases[] = {
        {controlsOf(dialog).nameEdit, QStringLiteral("한국"), QString()},
        {controlsOf(dialog).nameEdit, QStringLiteral("名한称"), QStringLiteral("名称")},
        {controlsOf(dialog).nameEdit, QStringLiteral("a😀b"), QStringLiteral("ab")},
        {controlsOf(dialog).addressEdit, QStringLiteral("gw.한.net"), QStringLiteral("gw..net")},
    };
    // Each refused character drops alone, so the characters around it stay. "gw.한.net" keeps both
    // dots as "gw..net".
    for (const auto& c : cases) {
        c.edit->clear();
        type(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept) << c.typed.toStdString();
    }
    controlsOf(dialog).nameEdit->clear();
    controlsOf(dialog).nameEdit->insert(QStringLiteral("Asia한")); // a paste is refused whole
    EXPECT_EQ(controlsOf(dialog).nameEdit->text(), QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, TimeZoneIsClampedToTwelveEitherWay) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"15", "12"},   {"-15", "-12"}, {"-9", "-9"}, {"12", "12"},
                 {"-12", "-12"}, {"999", "12"},  {"13", "12"}, {"0", "0"}};
    // setText() is clamped too: 15, 13 and 999 show 12, and -15 shows -12. Values from -12 to 12
    // stay as written.
    for (const auto& c : cases) {
        controlsOf(dialog).timeZoneEdit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QString::fromLatin1(c.shown)) << c.text;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A sign or an empty box is a time zone still being typed: no box pops up, and the digits that
// follow make the number. OK takes only a whole number in range and says so otherwise.
TEST_F(EntryDialogTest, ANegativeTimeZoneCanBeTypedAndOkTakesOnlyANumber) {
    dialog.load(QStringLiteral("添加Gateway"), GatewayEntryDialog::Mode::SingleEntry, kEmptyEntry);
    controlsOf(dialog).nameEdit->setText(QStringLiteral("Alpha"));
    controlsOf(dialog).addressEdit->setText(QStringLiteral("10.0.0.1"));
    const struct {
        const char* typed;
        const char* shown;
        const char* stored; // nullptr: OK refuses
    } cases[] = {{"-", "-", nullptr},   {"", "", nullptr}, {"+", "+", nullptr}, {"-5", "-5", "-5"},
                 {"-15", "-12", "-12"}, {"+3", "+3", "3"}, {"07", "07", "7"}};
    for (const auto& c : cases) {
        // The fake's record is cleared per case, so each case counts only its own refusal message.
        messages.clear();
        controlsOf(dialog).timeZoneEdit->clear();
        type(controlsOf(dialog).timeZoneEdit, QString::fromLatin1(c.typed));
        EXPECT_TRUE(messages.shown.empty()) << c.typed << " raised a box while typing";
        EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(confirmCloses(), c.stored != nullptr) << c.typed;
        if (c.stored) {
            EXPECT_EQ(dialog.entry().timeZone, c.stored);
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.typed;
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("时区必须是 -12 到 12 之间的整数。"));
            EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法添加Gateway"));
        }
    }
}

// A stored time zone that is no number is shown as stored, for the user to mend; OK waits for
// a number.
TEST_F(EntryDialogTest, AStoredTimeZoneThatIsNoNumberIsShownForMending) {
    dialog.load(QStringLiteral("修改Gateway"), GatewayEntryDialog::Mode::TimeZoneOnly,
                {{}, "GMT", {}});
    // The dialog loads the stored text without rejecting it, and pressing OK then gives exactly
    // one refusal message.
    EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QStringLiteral("GMT"));
    EXPECT_FALSE(confirmCloses());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(EntryDialogTest, UpDownStepsWithinTheRangeWithoutWrapping) {
    const struct {
        const char* start;
        int steps;
        const char* shown;
    } cases[] = {{"8", 1, "9"},  {"12", 1, "12"},    {"-12", -1, "-12"},
                 {"3", -2, "1"}, {"-11", -5, "-12"}, {"11", 3, "12"}};
    for (const auto& c : cases) {
        controlsOf(dialog).timeZoneEdit->setText(QString::fromLatin1(c.start));
        controlsOf(dialog).timeZoneUpDown->stepBy(c.steps);
        EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QString::fromLatin1(c.shown))
            << c.start << c.steps;
        EXPECT_EQ(controlsOf(dialog).timeZoneUpDown->position(),
                  controlsOf(dialog).timeZoneEdit->text().toInt());
    }

    // A position of 30 is clamped to 12 in the box. A Down key press in the edit then steps the
    // value by one.
    controlsOf(dialog).timeZoneUpDown->setPosition(30);
    EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QStringLiteral("12"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(controlsOf(dialog).timeZoneEdit, &down);
    EXPECT_EQ(controlsOf(dialog).timeZoneEdit->text(), QStringLiteral("11"));
}

TEST_F(EntryDialogTest, OkNeedsANameAndAnAddressInSingleEntryMode) {
    // Loading with the current title keeps that title. The title is set afterwards, so the refusal
    // caption is seen to follow the title the dialog shows at the time OK is pressed.
    dialog.load(dialog.windowTitle(), GatewayEntryDialog::Mode::SingleEntry, kEmptyEntry);
    dialog.setWindowTitle(QStringLiteral("添加Gateway"));
    const struct {
        const char* name;
        const char* address;
        bool closes;
    } cases[] = {{"", "10.0.0.1", false},
                 {"Alpha", "", false},
                 {"", "", false},
                 {" ", " ", true},
                 {"Alpha", "10.0.0.1", true}};
    for (const auto& c : cases) {
        messages.clear();
        controlsOf(dialog).nameEdit->setText(QString::fromLatin1(c.name));
        controlsOf(dialog).addressEdit->setText(QString::fromLatin1(c.address));
        EXPECT_EQ(confirmCloses(), c.closes) << '"' << c.name << "\" \"" << c.address << '"';
        if (c.closes) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, FakeUserMessages::Shown::Tell);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("请正确输入Gateway信息!"));
            EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法添加Gateway"));
            // The typed values stay for another try.
            EXPECT_EQ(controlsOf(dialog).nameEdit->text(), QString::fromLatin1(c.name));
        }
    }
}

TEST_F(EntryDialogTest, RefusalCaptionFollowsTheCurrentCaption) {
    dialog.load(dialog.windowTitle(), GatewayEntryDialog::Mode::SingleEntry, kEmptyEntry);
    dialog.setWindowTitle(QStringLiteral("修改Gateway"));
    controlsOf(dialog).nameEdit->clear();
    EXPECT_FALSE(confirmCloses());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法修改Gateway"));
}

// Time-zone-only mode empties and disables the name and address boxes, yet OK still closes with
// the time zone 8 from kEmptyEntry. Loading in single-entry mode enables those controls again.
TEST_F(EntryDialogTest, TimeZoneOnlyModeDisablesAndEmptiesNameAndAddress) {
    controlsOf(dialog).nameEdit->setText(QStringLiteral("Alpha"));
    controlsOf(dialog).addressEdit->setText(QStringLiteral("10.0.0.1"));
    dialog.load(dialog.windowTitle(), GatewayEntryDialog::Mode::TimeZoneOnly, kEmptyEntry);
    for (QWidget* control : {static_cast<QWidget*>(controlsOf(dialog).nameEdit),
                             static_cast<QWidget*>(controlsOf(dialog).addressEdit),
                             static_cast<QWidget*>(controlsOf(dialog).nameLabel),
                             static_cast<QWidget*>(controlsOf(dialog).addressLabel)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(controlsOf(dialog).timeZoneEdit->isEnabled());
    EXPECT_TRUE(controlsOf(dialog).nameEdit->text().isEmpty());
    EXPECT_TRUE(controlsOf(dialog).addressEdit->text().isEmpty());
    EXPECT_TRUE(confirmCloses());
    EXPECT_TRUE(messages.shown.empty());

    dialog.load(dialog.windowTitle(), GatewayEntryDialog::Mode::SingleEntry, kEmptyEntry);
    EXPECT_TRUE(
        controlsOf(dialog).nameEdit->isEnabled() && controlsOf(dialog).addressEdit->isEnabled() &&
        controlsOf(dialog).nameLabel->isEnabled() && controlsOf(dialog).addressLabel->isEnabled());
}

TEST_F(EntryDialogTest, CancelAlwaysCloses) {
    dialog.load(dialog.windowTitle(), GatewayEntryDialog::Mode::SingleEntry, kEmptyEntry);
    controlsOf(dialog).nameEdit->clear();
    controlsOf(dialog).addressEdit->clear();
    // Both boxes are empty, which OK would refuse, but Cancel closes the dialog without any
    // message.
    QTimer::singleShot(0, &dialog, [this] { controlsOf(dialog).cancelButton->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, FocusGoesToTheNameOrElseTheTimeZone) {
    for (const auto& [mode, expected] :
         {std::pair{GatewayEntryDialog::Mode::SingleEntry, controlsOf(dialog).nameEdit},
          std::pair{GatewayEntryDialog::Mode::TimeZoneOnly, controlsOf(dialog).timeZoneEdit}}) {
        dialog.load(dialog.windowTitle(), mode, kEmptyEntry);
        controlsOf(dialog).cancelButton->setFocus(); // where an earlier use may have left it
        QWidget* focused = nullptr;
        // focusWidget() is read once exec() has shown the dialog, after focus was placed on
        // Cancel, so the result is what load() and show() chose.
        QTimer::singleShot(0, &dialog, [this, &focused] {
            focused = dialog.focusWidget();
            dialog.reject();
        });
        dialog.exec();
        EXPECT_EQ(focused, expected);
    }
}

} // namespace
} // namespace vellicor::test
