#include "MainWindowFixture.h"

#include "data/CurrentList.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace vellicor::test {
namespace {

class KeyboardTest : public MainWindowFixture {
protected:
    // The list's own key for this sequence (the shown menu's entries and the arrows' keys).
    QAction* listKey(const QKeySequence& key) const {
        for (QAction* action : gatewayList()->actions())
            if (action->shortcuts().contains(key))
                return action;
        return nullptr;
    }
    QStringList addresses() const {
        QStringList shown;
        for (int row = 0; row < shownRowCount(); ++row)
            shown << cell(row, 2);
        return shown;
    }
};

// The function keys reach the list's commands only while it has the focus: it has it from the
// start, without a click.
TEST_F(KeyboardTest, TheListHasTheFocusAtStart) {
    start();
    EXPECT_EQ(main().focusWidget(), gatewayList());
}

TEST_F(KeyboardTest, DeleteDoesWhatF4DoesInBothLists) {
    start();
    selectRows({0});
    QAction* del = listKey(QKeySequence(QKeySequence::Delete));
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del, listKey(QKeySequence(Qt::Key_F4)));
    EXPECT_EQ(del, deleteItem());
    EXPECT_EQ(del->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    EXPECT_EQ(deleteFavouriteItem()->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_Delete)}));

    messages.answer({true});
    del->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("你确定要删除所选择的Gateway吗?"));
    EXPECT_EQ(shownRowCount(), 3);
}

// Ctrl+Up and Ctrl+Down move the selected row as the arrows do, and only when they may.
TEST_F(KeyboardTest, CtrlUpAndCtrlDownMoveTheSelectedRow) {
    start();
    const QStringList before = addresses();
    QAction* up = listKey(QKeySequence(Qt::CTRL | Qt::Key_Up));
    QAction* down = listKey(QKeySequence(Qt::CTRL | Qt::Key_Down));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);

    selectRows({1});
    up->trigger();
    EXPECT_EQ(addresses(), (QStringList{before[1], before[0], before[2], before[3]}));
    down->trigger();
    down->trigger();
    EXPECT_EQ(addresses(), (QStringList{before[0], before[2], before[1], before[3]}));

    selectRows({0, 1}); // the arrows are off for two rows, and so are the keys
    up->trigger();
    down->trigger();
    EXPECT_EQ(addresses(), (QStringList{before[0], before[2], before[1], before[3]}));
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(moveUpButton()->toolTip(), QStringLiteral("上移所选Gateway (Ctrl+Up)"));
    EXPECT_EQ(moveDownButton()->toolTip(), QStringLiteral("下移所选Gateway (Ctrl+Down)"));
}

// A desktop without a tray still reaches 关于 and the home page, from the list's menus.
TEST_F(KeyboardTest, AboutIsReachableFromTheWindow) {
    start();
    for (const char* name : {"About1", "About2"}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = dialog->objectName();
                dialog->close();
            }
        });
        action(name)->trigger();
        EXPECT_EQ(shown, QStringLiteral("AboutBox")) << name;
    }
    for (const char* name : {"HomePage1", "HomePage2"})
        EXPECT_EQ(action(name)->text(), QStringLiteral("我的主页(&H)")) << name;
    EXPECT_TRUE(control<QMenu>("PopupMenu6")->actions().contains(action("About1")));
    EXPECT_TRUE(control<QMenu>("PopupMenu7")->actions().contains(action("About2")));
}

// A letter used twice in one menu would only move between its entries.
TEST_F(KeyboardTest, MnemonicsAreUniqueWithinEachMenu) {
    start();
    const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
    const QList<QMenu*> menus = main().findChildren<QMenu*>();
    ASSERT_GE(menus.size(), 9);
    for (const QMenu* menu : menus) {
        std::map<QChar, QString> used;
        for (const QAction* action : menu->actions()) {
            const QRegularExpressionMatch match = mnemonic.match(action->text());
            if (!match.hasMatch())
                continue;
            const QChar letter = match.captured(1).front().toUpper();
            EXPECT_EQ(used.count(letter), 0u)
                << menu->objectName().toStdString() << ": " << action->text().toStdString()
                << " and " << used[letter].toStdString();
            used[letter] = action->text();
        }
    }
}

} // namespace
} // namespace vellicor::test
