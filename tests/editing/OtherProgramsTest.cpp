#include "CurrentListFixture.h"

#include "app/PictureButton.h"

#include "data/CurrentList.h"
#include "data/GatewayValue.h"
#include "data/StoredGatewayLists.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vellicor::test {
namespace {

const QString kChangedCaption = QStringLiteral("保存Gateway列表");

GatewayRecord cliGateway() {
    GatewayRecord cli{};
    cli.Name.assign("Cli");
    cli.TimeZone.assign("1");
    cli.Address.assign("10.9.9.9");
    return cli;
}

// The window on a stored list while another program (a script running `vellicor add`) changes
// that list through the command line's own locked change.
class OtherProgramsTest : public CurrentListFixture {
protected:
    void changeFromCommandLine(const std::function<bool(CurrentList&)>& change) {
        Registry other(prefix());
        const GameKind games[] = {gkWarCraft3};
        ASSERT_TRUE(changeStoredGatewayLists(
            other, games, [&](GameKind, CurrentList& list) { return change(list); }));
    }
    void addCliFromCommandLine() {
        changeFromCommandLine([](CurrentList& list) { return list.append(cliGateway()); });
    }
    std::vector<int> selection() const {
        std::vector<int> rows;
        for (const QModelIndex& index : gatewayList()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QStringList shownNames() const {
        QStringList names;
        for (int row = 0; row < gatewayList()->model()->rowCount(); ++row)
            names << cell(row, 0);
        return names;
    }
    // Runs the event loop until done() holds; false when it still does not after a long while.
    static bool waitUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 10000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    int toldChanged() const {
        int count = 0;
        for (const auto& shown : messages.shown)
            count +=
                shown.kind == FakeUserMessages::Shown::Tell && shown.caption == kChangedCaption;
        return count;
    }
};

// An edit made on a list that another program changed since the window read it writes nothing:
// the other program's gateway stays, the window shows the list as stored now, with the same
// gateway selected, and says the edit must be made again. Made again, it is stored.
TEST_F(OtherProgramsTest, AnEditAfterACommandLineAddWritesNothingAndShowsTheStoredList) {
    const struct {
        const char* edit;
        std::function<void()> run;
        QStringList namesWhenMadeAgain;
    } cases[] = {
        {"double-click sets the default",
         [this] { action("S1")->trigger(); },
         {QStringLiteral("G0"), QStringLiteral("G1(默认)"), QStringLiteral("G2"),
          QStringLiteral("Cli")}},
        {"move down",
         [this] { control<QToolButton>("SpeedButton2")->click(); },
         {QStringLiteral("G0(默认)"), QStringLiteral("G2"), QStringLiteral("G1"),
          QStringLiteral("Cli")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        storeWar3List(3);
        start();
        selectRows({1});
        addCliFromCommandLine();
        const std::string withCli = storedWar3Value();

        c.run();
        EXPECT_EQ(storedWar3Value(), withCli) << "the command line's gateway is kept";
        EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("G0(默认)"), QStringLiteral("G1"),
                                             QStringLiteral("G2"), QStringLiteral("Cli")}));
        EXPECT_EQ(selection(), std::vector<int>{1});
        EXPECT_EQ(toldChanged(), 1);

        c.run();
        EXPECT_EQ(shownNames(), c.namesWhenMadeAgain);
        expectStoredValueShowsTheList();
        EXPECT_EQ(toldChanged(), 1) << "made again, the edit is stored";
        stop();
        messages.clear();
    }
}

// What the user typed or chose survives another program's change: the add, the modify and the
// delete are made on the list as stored now, beside the other program's gateway, at once.
TEST_F(OtherProgramsTest, AnEditTypedWhileAnotherProgramChangedTheListIsMadeOnTheStoredList) {
    const struct {
        const char* edit;
        std::function<void()> run;
        QStringList names;
    } cases[] = {
        {"add",
         [this] {
             whenEntryDialogShows([](GatewayEntryDialog& dialog) {
                 enterAndConfirm(dialog, QStringLiteral("New"), QStringLiteral("8"),
                                 QStringLiteral("10.1.1.1"));
             });
             button(1)->click();
         },
         {QStringLiteral("G0(默认)"), QStringLiteral("G1"), QStringLiteral("G2"),
          QStringLiteral("Cli"), QStringLiteral("New")}},
        {"modify",
         [this] {
             whenEntryDialogShows([](GatewayEntryDialog& dialog) {
                 enterAndConfirm(dialog, QStringLiteral("G1x"), QStringLiteral("-3"),
                                 QStringLiteral("10.1.1.2"));
             });
             action("M1")->trigger();
         },
         {QStringLiteral("G0(默认)"), QStringLiteral("G1x"), QStringLiteral("G2"),
          QStringLiteral("Cli")}},
        {"delete",
         [this] {
             messages.answer({true});
             action("N10")->trigger();
         },
         {QStringLiteral("G0(默认)"), QStringLiteral("G2"), QStringLiteral("Cli")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        storeWar3List(3);
        start();
        selectRows({1});
        addCliFromCommandLine();

        c.run();
        EXPECT_EQ(shownNames(), c.names);
        expectStoredValueShowsTheList();
        EXPECT_EQ(toldChanged(), 0);
        stop();
        messages.clear();
    }
}

// Where the edit no longer fits the stored list, the dialog opens again with what was typed: an
// add whose address the other program stored meanwhile, a modify of a gateway it removed.
TEST_F(OtherProgramsTest, AnEditThatNoLongerFitsTheStoredListOpensTheDialogWithWhatWasTyped) {
    const struct {
        const char* edit;
        std::function<bool(CurrentList&)> otherChange;
        std::function<void()> command;
        QString caption; // of the message and of the dialog shown again
        QStringList names;
    } cases[] = {
        {"add of an address now stored",
         [](CurrentList& list) { return list.append(cliGateway()); },
         [this] { button(1)->click(); },
         QStringLiteral("添加Gateway"),
         {QStringLiteral("G0(默认)"), QStringLiteral("G1"), QStringLiteral("G2"),
          QStringLiteral("Cli"), QStringLiteral("New")}},
        {"modify of a gateway removed",
         [](CurrentList& list) { return list.removeRows({1}); },
         [this] { action("M1")->trigger(); },
         QStringLiteral("修改Gateway"),
         {QStringLiteral("G0(默认)"), QStringLiteral("G2"), QStringLiteral("New")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        storeWar3List(3);
        start();
        selectRows({1});
        changeFromCommandLine(c.otherChange);

        // The first showing gets an address the stored list holds; the next, another one.
        std::vector<GatewayEntry> shownAgain;
        QString captionAgain;
        int shows = 0;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            GatewayEntryDialog& dialog = entryDialog();
            if (!dialog.isVisible())
                return;
            if (shows++ > 0) {
                shownAgain.push_back(dialog.entry());
                captionAgain = dialog.windowTitle();
            }
            enterAndConfirm(dialog, QStringLiteral("New"), QStringLiteral("5"),
                            shows == 1 ? QStringLiteral("10.9.9.9") : QStringLiteral("10.1.1.3"));
        });
        answering.start(5);
        c.command();
        answering.stop();

        ASSERT_EQ(shownAgain.size(), 1u) << "the dialog did not open again";
        EXPECT_EQ(shownAgain[0].name, "New");
        EXPECT_EQ(shownAgain[0].timeZone, "5");
        EXPECT_EQ(shownAgain[0].address, "10.9.9.9");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, c.caption);
        EXPECT_EQ(captionAgain, QStringLiteral("添加Gateway"));
        EXPECT_EQ(shownNames(), c.names);
        expectStoredValueShowsTheList();
        stop();
        messages.clear();
    }
}

// While the window is idle it shows what another program stores, and the gateways selected stay
// selected where they still are.
TEST_F(OtherProgramsTest, AnIdleWindowFollowsTheStoredListKeepingTheSelection) {
    storeWar3List(3);
    start();
    selectRows({1, 2});
    changeFromCommandLine(
        [](CurrentList& list) { return list.removeRows({0}) && list.append(cliGateway()); });
    ASSERT_TRUE(waitUntil([this] {
        return gatewayList()->model()->rowCount() == 3 && cell(2, 0) == QStringLiteral("Cli");
    })) << "the window did not follow the stored list";
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("G1(默认)"), QStringLiteral("G2"),
                                         QStringLiteral("Cli")}));
    EXPECT_EQ(selection(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(messages.shown.empty());

    // The next edit builds on what is stored now.
    selectRows({2});
    action("S1")->trigger();
    expectStoredValueShowsTheList();
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("G1"), QStringLiteral("G2"),
                                         QStringLiteral("Cli(默认)")}));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace vellicor::test
