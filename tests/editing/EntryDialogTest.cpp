#include "FakeUserMessages.h"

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

class EntryDialogTest : public ::testing::Test {
protected:
    // Types text one character at a time, as the keyboard does.
    static void type(QLineEdit* edit, const QString& text) {
        for (QChar c : text)
            edit->insert(QString(c));
    }
    // Shows the dialog modally, presses OK and reports whether it closed.
    bool confirmCloses() {
        bool stayedOpen = false;
        QTimer::singleShot(0, &dialog, [this, &stayedOpen] {
            dialog.okButton->click();
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        const int result = dialog.exec();
        EXPECT_EQ(result == QDialog::Accepted, !stayedOpen);
        return !stayedOpen;
    }

    FakeUserMessages messages;
    GatewayEntryDialog dialog{messages};
};

TEST_F(EntryDialogTest, StartsAsTheFormIsDesigned) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("输入Gateway"));
    EXPECT_EQ(dialog.nameLabel->text(), QStringLiteral("名称"));
    EXPECT_EQ(dialog.timeZoneLabel->text(), QStringLiteral("时区"));
    EXPECT_EQ(dialog.addressLabel->text(), QStringLiteral("地址"));
    EXPECT_EQ(dialog.timeZoneEdit->text(), QStringLiteral("8"));
    EXPECT_EQ(dialog.timeZoneUpDown->position(), 8);
    EXPECT_TRUE(dialog.okButton->isDefault());
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("取消"));
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Label1", "Label2", "Label3", "UpDown1"})
        EXPECT_NE(dialog.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// The limits are GBK bytes: a Chinese character takes two.
TEST_F(EntryDialogTest, BoxesRefuseTypingPastTheirFieldsBytes) {
    const struct {
        QLineEdit* edit;
        QString typed;
        QString kept;
    } cases[] = {
        {dialog.nameEdit, QString(11, QChar(0x6E38)), QString(10, QChar(0x6E38))},
        {dialog.nameEdit, QStringLiteral("a") + QString(10, QChar(0x6E38)) + QStringLiteral("bc"),
         QStringLiteral("a") + QString(9, QChar(0x6E38)) + QStringLiteral("b")},
        {dialog.nameEdit, QString(21, QLatin1Char('n')), QString(20, QLatin1Char('n'))},
        {dialog.timeZoneEdit, QStringLiteral("0000"), QStringLiteral("000")},
        {dialog.addressEdit, QString(26, QLatin1Char('a')), QString(25, QLatin1Char('a'))},
        {dialog.addressEdit, QString(13, QChar(0x620F)), QString(12, QChar(0x620F))},
    };
    for (const auto& c : cases) {
        c.edit->clear();
        type(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept) << c.edit->objectName().toStdString();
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
        {dialog.nameEdit, QStringLiteral("한국"), QString()},
        {dialog.nameEdit, QStringLiteral("名한称"), QStringLiteral("名称")},
        {dialog.nameEdit, QStringLiteral("a😀b"), QStringLiteral("ab")},
        {dialog.addressEdit, QStringLiteral("gw.한.net"), QStringLiteral("gw..net")},
        {dialog.timeZoneEdit, QStringLiteral("한"), QString()},
    };
    for (const auto& c : cases) {
        c.edit->clear();
        type(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept) << c.typed.toStdString();
    }
    dialog.nameEdit->clear();
    dialog.nameEdit->insert(QStringLiteral("Asia한")); // a paste is refused whole
    EXPECT_EQ(dialog.nameEdit->text(), QString());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, TimeZoneIsClampedToTwelveEitherWay) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"15", "12"},   {"-15", "-12"}, {"-9", "-9"}, {"12", "12"},
                 {"-12", "-12"}, {"999", "12"},  {"13", "12"}, {"0", "0"}};
    for (const auto& c : cases) {
        dialog.timeZoneEdit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.timeZoneEdit->text(), QString::fromLatin1(c.shown)) << c.text;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, TextThatIsNoNumberRaisesTheConversionErrorAndStays) {
    dialog.timeZoneEdit->clear();
    type(dialog.timeZoneEdit, QStringLiteral("-"));
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'-' is not a valid integer value")});
    EXPECT_EQ(dialog.timeZoneEdit->text(), QStringLiteral("-"));
    type(dialog.timeZoneEdit, QStringLiteral("15"));
    EXPECT_EQ(dialog.timeZoneEdit->text(), QStringLiteral("-12"));
    EXPECT_EQ(messages.errors().size(), 1);

    messages.clear();
    dialog.timeZoneEdit->clear();
    type(dialog.timeZoneEdit, QStringLiteral("a"));
    EXPECT_EQ(messages.errors(), QStringList{QStringLiteral("'a' is not a valid integer value")});
    EXPECT_EQ(dialog.timeZoneEdit->text(), QStringLiteral("a"));
}

TEST_F(EntryDialogTest, UpDownStepsWithinTheRangeWithoutWrapping) {
    const struct {
        const char* start;
        int steps;
        const char* shown;
    } cases[] = {{"8", 1, "9"},  {"12", 1, "12"},    {"-12", -1, "-12"},
                 {"3", -2, "1"}, {"-11", -5, "-12"}, {"11", 3, "12"}};
    for (const auto& c : cases) {
        dialog.timeZoneEdit->setText(QString::fromLatin1(c.start));
        dialog.timeZoneUpDown->stepBy(c.steps);
        EXPECT_EQ(dialog.timeZoneEdit->text(), QString::fromLatin1(c.shown)) << c.start << c.steps;
        EXPECT_EQ(dialog.timeZoneUpDown->position(), dialog.timeZoneEdit->text().toInt());
    }

    dialog.timeZoneUpDown->setPosition(30);
    EXPECT_EQ(dialog.timeZoneEdit->text(), QStringLiteral("12"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.timeZoneEdit, &down);
    EXPECT_EQ(dialog.timeZoneEdit->text(), QStringLiteral("11"));
}

TEST_F(EntryDialogTest, OkNeedsANameAndAnAddressInSingleEntryMode) {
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
        dialog.nameEdit->setText(QString::fromLatin1(c.name));
        dialog.addressEdit->setText(QString::fromLatin1(c.address));
        EXPECT_EQ(confirmCloses(), c.closes) << '"' << c.name << "\" \"" << c.address << '"';
        if (c.closes) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, FakeUserMessages::Shown::Tell);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("请正确输入Gateway信息!"));
            EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法添加Gateway"));
            // The typed values stay for another try.
            EXPECT_EQ(dialog.nameEdit->text(), QString::fromLatin1(c.name));
        }
    }
}

TEST_F(EntryDialogTest, RefusalCaptionFollowsTheCurrentCaption) {
    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    dialog.setWindowTitle(QStringLiteral("修改Gateway"));
    dialog.nameEdit->clear();
    EXPECT_FALSE(confirmCloses());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("无法修改Gateway"));
}

TEST_F(EntryDialogTest, TimeZoneOnlyModeDisablesAndEmptiesNameAndAddress) {
    dialog.nameEdit->setText(QStringLiteral("Alpha"));
    dialog.addressEdit->setText(QStringLiteral("10.0.0.1"));
    dialog.setMode(GatewayEntryDialog::Mode::TimeZoneOnly);
    for (QWidget* control :
         {static_cast<QWidget*>(dialog.nameEdit), static_cast<QWidget*>(dialog.addressEdit),
          static_cast<QWidget*>(dialog.nameLabel), static_cast<QWidget*>(dialog.addressLabel)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(dialog.timeZoneEdit->isEnabled());
    EXPECT_TRUE(dialog.nameEdit->text().isEmpty());
    EXPECT_TRUE(dialog.addressEdit->text().isEmpty());
    EXPECT_TRUE(confirmCloses());
    EXPECT_TRUE(messages.shown.empty());

    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    EXPECT_TRUE(dialog.nameEdit->isEnabled() && dialog.addressEdit->isEnabled() &&
                dialog.nameLabel->isEnabled() && dialog.addressLabel->isEnabled());
}

TEST_F(EntryDialogTest, CancelAlwaysCloses) {
    dialog.setMode(GatewayEntryDialog::Mode::SingleEntry);
    dialog.nameEdit->clear();
    dialog.addressEdit->clear();
    QTimer::singleShot(0, &dialog, [this] { dialog.cancelButton->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EntryDialogTest, FocusGoesToTheNameOrElseTheTimeZone) {
    for (const auto& [mode, expected] :
         {std::pair{GatewayEntryDialog::Mode::SingleEntry, dialog.nameEdit},
          std::pair{GatewayEntryDialog::Mode::TimeZoneOnly, dialog.timeZoneEdit}}) {
        dialog.setMode(mode);
        dialog.cancelButton->setFocus(); // where an earlier use may have left it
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
