/*
 * Tests GatewayEntryDialog, the form for a gateway's name, time zone and address, with a
 * FakeUserMessages that records every message the dialog shows. type enters text one character at
 * a time so the boxes' per-keystroke limits apply. confirmCloses runs the dialog modally and
 * presses OK from inside its event loop. If OK left the dialog open, confirmCloses closes it
 * itself so exec returns. The tests cover the starting state, byte limits, clamping of the time
 * zone, the conversion error, the spin control, the checks OK makes in each mode, and where focus
 * lands.
 */
#include "FakeUserMessages.h"

#include "commands/GatewayEntryDialog.h"
#include "commands/UpDown.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace vellicor::test {
namespace {

class EntryDialogTest : public ::testing::Test {
protected:
    // Types text one character at a time, as the keyboard does.
    static void type(QLineEdit* edit, const QString& text) {
        // Each character goes in through its own insert call, so the box's check runs once per
        // character.
        for (QChar c : text)
            edit->insert(QString(c));
    }
    // Shows the dialog modally, presses OK and reports whether it closed.
    bool confirmCloses() {
        bool stayedOpen = false;
        // The zero-delay timer fires only after exec() has started its loop, so the click is
        // handled by a shown modal dialog. If OK kept the dialog open, reject() ends exec, so the
        // test cannot hang.
        QTimer::singleShot(0, &dialog, [this, &stayedOpen] {
            dialog.OKButton->click();
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        const int result = dialog.exec();
        // exec must report Accepted exactly when OK closed the dialog.
        EXPECT_EQ(result == QDialog::Accepted, !stayedOpen);
        return !stayedOpen;
    }

    // messages is declared before dialog, so it is constructed before the dialog that receives it
    // and destroyed after it.
    FakeUserMessages messages;
    GatewayEntryDialog dialog{messages};
};

TEST_F(EntryDialogTest, StartsAsTheFormIsDesigned) {
    // The form starts with time zone 8 in both the box and the spin control, OK as the default
    // button, and every named child widget present.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("输入Gateway"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("名称"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("时区"));
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("地址"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("8"));
    EXPECT_EQ(dialog.UpDown1->position(), 8);
    EXPECT_TRUE(dialog.OKButton->isDefault());
    EXPECT_EQ(dialog.OKButton->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("取消"));
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Label1", "Label2", "Label3", "UpDown1"})
        EXPECT_NE(dialog.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// The limits are GBK bytes: a Chinese character takes two.
TEST_F(EntryDialogTest, BoxesRefuseTypingPastTheirFieldsBytes) {
    // Edit1 takes 20 bytes. So 11 two-byte characters keep 10. "a", ten characters and "bc" keep
    // "a", nine characters and "b": 1 + 18 = 19 bytes, then the tenth character would make 21 and
    // is refused, "b" makes 20, and "c" is refused. Edit2 takes 3 bytes. Edit3 takes 25, so 13
    // two-byte characters keep 12, which is 24 bytes.
    const struct {
        QLineEdit* edit;
        QString typed;
        QString kept;
    } cases[] = {
        {dialog.Edit1, QString(11, QChar(0x6E38)), QString(10, QChar(0x6E38))},
        {dialog.Edit1, QStringLiteral("a") + QString(10, QChar(0x6E38)) + QStringLiteral("bc"),
         QStringLiteral("a") + QString(9, QChar(0x6E38)) + QStringLiteral("b")},
        {dialog.Edit1, QString(21, QLatin1Char('n')), QString(20, QLatin1Char('n'))},
        {dialog.Edit2, QStringLiteral("0000"), QStringLiteral("000")},
        {dialog.Edit3, QString(26, QLatin1Char('a')), QString(25, QLatin1Char('a'))},
        {dialog.Edit3, QString(13, QChar(0x620F)), QString(12, QChar(0x620F))},
    };
    for (const auto& c : cases) {
        c.edit->clear();
        type(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept) << c.edit->objectName().toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, TimeZoneIsClampedToTwelveEitherWay) {
    // Text set out of range is clamped at once: 15, 13 and 999 show 12, and -15 shows -12. Values
    // within -12..12 stay, and no message is shown.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"15", "12"},   {"-15", "-12"}, {"-9", "-9"}, {"12", "12"},
                 {"-12", "-12"}, {"999", "12"},  {"13", "12"}, {"0", "0"}};
    for (const auto& c : cases) {
        dialog.Edit2->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.Edit2->text(), QString::fromLatin1(c.shown)) << c.text;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, TextThatIsNoNumberRaisesTheConversionErrorAndStays) {
    // "-" alone and "a" are not integers. Each records one conversion error and is kept as typed.
    // Typing "15" after "-" passes through "-1" to "-15", which is clamped to -12 with no second
    // error.
    dialog.Edit2->clear();
    type(dialog.Edit2, QStringLiteral("-"));
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'-' is not a valid integer value")});
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("-"));
    type(dialog.Edit2, QStringLiteral("15"));
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("-12"));
    EXPECT_EQ(messages.errors().size(), 1);

    messages.clear();
    dialog.Edit2->clear();
    type(dialog.Edit2, QStringLiteral("a"));
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'a' is not a valid integer value")});
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("a"));
}

TEST_F(EntryDialogTest, UpDownStepsWithinTheRangeWithoutWrapping) {
    // Steps stop at ±12 instead of wrapping. 11 up by 3 gives 12, and -11 down by 5 gives -12.
    // After each step the spin position equals the number in the box.
    const struct {
        const char* start;
        int steps;
        const char* shown;
    } cases[] = {{"8", 1, "9"},  {"12", 1, "12"},    {"-12", -1, "-12"},
                 {"3", -2, "1"}, {"-11", -5, "-12"}, {"11", 3, "12"}};
    for (const auto& c : cases) {
        dialog.Edit2->setText(QString::fromLatin1(c.start));
        dialog.UpDown1->stepBy(c.steps);
        EXPECT_EQ(dialog.Edit2->text(), QString::fromLatin1(c.shown)) << c.start << c.steps;
        EXPECT_EQ(dialog.UpDown1->position(), dialog.Edit2->text().toInt());
    }

    // Setting position 30 shows 12, and a Down key sent to the box steps it once, to 11.
    dialog.UpDown1->setPosition(30);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("12"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.Edit2, &down);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("11"));
}

TEST_F(EntryDialogTest, OkNeedsANameAndAnAddressInSingleEntryMode) {
    // In single-entry mode OK refuses an empty name or an empty address and shows one message
    // whose caption follows the window title. A space counts as text, so " " and " " close the
    // dialog.
    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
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
        dialog.Edit1->setText(QString::fromLatin1(c.name));
        dialog.Edit3->setText(QString::fromLatin1(c.address));
        EXPECT_EQ(confirmCloses(), c.closes) << '"' << c.name << "\" \"" << c.address << '"';
        if (c.closes) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, FakeUserMessages::Shown::Tell);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("请正确输入Gateway信息!"));
            EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法添加Gateway"));
            // The typed values stay for another try.
            EXPECT_EQ(dialog.Edit1->text(), QString::fromLatin1(c.name));
        }
    }
}

TEST_F(EntryDialogTest, RefusalCaptionFollowsTheCurrentCaption) {
    // The refusal caption follows the window title: "修改Gateway" gives "无法修改Gateway".
    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    dialog.setWindowTitle(QStringLiteral("修改Gateway"));
    dialog.Edit1->clear();
    EXPECT_FALSE(confirmCloses());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法修改Gateway"));
}

TEST_F(EntryDialogTest, TimeZoneOnlyModeDisablesAndEmptiesNameAndAddress) {
    // Time-zone-only mode disables the name and address boxes and their labels, and empties both
    // boxes. The time zone stays editable, and OK closes even though both boxes are empty.
    // Switching back to single entry enables them again.
    dialog.Edit1->setText(QStringLiteral("Alpha"));
    dialog.Edit3->setText(QStringLiteral("10.0.0.1"));
    dialog.setMode(GatewayEntryDialog::Mode::TimeZoneOnly);
    for (QWidget* control :
         {static_cast<QWidget*>(dialog.Edit1), static_cast<QWidget*>(dialog.Edit3),
          static_cast<QWidget*>(dialog.Label1), static_cast<QWidget*>(dialog.Label3)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(dialog.Edit2->isEnabled());
    EXPECT_TRUE(dialog.Edit1->text().isEmpty());
    EXPECT_TRUE(dialog.Edit3->text().isEmpty());
    EXPECT_TRUE(confirmCloses());
    EXPECT_TRUE(messages.shown.empty());

    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    EXPECT_TRUE(dialog.Edit1->isEnabled() && dialog.Edit3->isEnabled() &&
                dialog.Label1->isEnabled() && dialog.Label3->isEnabled());
}

TEST_F(EntryDialogTest, CancelAlwaysCloses) {
    // Cancel closes with Rejected even when both fields are empty, and shows no message.
    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    dialog.Edit1->clear();
    dialog.Edit3->clear();
    QTimer::singleShot(0, &dialog, [this] { dialog.CancelButton->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, FocusGoesToTheNameOrElseTheTimeZone) {
    // For each mode, focus is first moved to Cancel. The timer reads focusWidget once exec has
    // shown the dialog, so the result is where showing the dialog puts focus: the name box in
    // single entry, the time-zone box in time-zone-only mode.
    for (const auto& [mode, expected] :
         {std::pair{GatewayEntryDialog::Mode::SingleEntry, dialog.Edit1},
          std::pair{GatewayEntryDialog::Mode::TimeZoneOnly, dialog.Edit2}}) {
        dialog.setMode(mode);
        dialog.CancelButton->setFocus(); // where an earlier use may have left it
        QWidget* focused = nullptr;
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
