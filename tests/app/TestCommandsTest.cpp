/*
 * Drives the window's connection tests against local peers that answer, refuse or drop connections
 * on port 6112. It checks the status column, the saved notes and the Test button's states.
 * startWith writes a WarCraft III gateway value into the prefix before start() so the window loads
 * those addresses, then sets the test time-out. waitForTests and spin pump the Qt event loop,
 * since the tests progress only while events are processed.
 */
#include "MainWindowFixture.h"

#include "LoopbackPeer.h"
#include "app/PictureButton.h"
#include "data/GatewayValue.h"
#include "ui/GbkText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

namespace vellicor::test {
namespace {

using testing::LoopbackPeer;

const std::string kWar3Key = "Software\\Blizzard Entertainment\\Warcraft III";
constexpr int kGamePort = 6112;

// The main window testing a WarCraft III list of loopback gateways on port 6112.
class TestCommandsTest : public MainWindowFixture {
protected:
    // Builds rows G0, G1, ... with time zone 8 and the given addresses, default index 0. n counts
    // them, so an empty list writes a value with zero gateways.
    void startWith(std::initializer_list<const char*> addresses, int timeOutMs) {
        CurrentGatewayTable table{};
        int n = 0;
        for (const char* address : addresses) {
            table[static_cast<std::size_t>(n)].Name.assign("G" + std::to_string(n));
            table[static_cast<std::size_t>(n)].TimeZone.assign("8");
            table[static_cast<std::size_t>(n)].Address.assign(address);
            ++n;
        }
        {
            Registry reg(prefix());
            ASSERT_TRUE(reg.openKey(kWar3Key, KeyOpening::Create));
            reg.writeBinaryData("Battle.net Gateways",
                                encodeGatewayValue(gkWarCraft3, 0, table.data(), n));
        }
        start();
        main().connectionTests().setTimeOut(timeOutMs);
    }

    // Runs the event loop until the tests end, or fails after the deadline.
    void waitForTests(int deadlineMs = 8000) {
        QElapsedTimer clock;
        clock.start();
        while (main().connectionTests().activeTests() > 0 && clock.elapsed() < deadlineMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(main().connectionTests().activeTests(), 0) << "tests still running";
    }

    // Pumps events for a fixed time, so results arriving late after a stop would show up before
    // the checks.
    void spin(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Reads a row's stored Note, decoded from GBK, to compare it with the status column.
    QString note(int row) {
        return fromGbk(main().currentList().records()[static_cast<std::size_t>(row)].Note.view());
    }
    bool isFigure(const QString& text) {
        // A figure is a time such as 35ms, ending in ms and starting with a digit; status texts
        // such as 无法连接 fail it.
        return text.endsWith(QStringLiteral("ms")) && !text.isEmpty() && text[0].isDigit();
    }
};

// With a 1000 ms time-out, the dropping peer's row times out within a second, while the answering
// one gets a time.
TEST_F(TestCommandsTest, MixedPassThenUntestedAndNotConnectedRows) {
    LoopbackPeer answering("127.0.0.201", kGamePort, LoopbackPeer::Mode::Answering);
    LoopbackPeer refusing("127.0.0.202", kGamePort, LoopbackPeer::Mode::Refusing);
    LoopbackPeer dropping("127.0.0.203", kGamePort, LoopbackPeer::Mode::Dropping);
    startWith({"127.0.0.201", "127.0.0.202", "127.0.0.203"}, 1000);

    main().connectionTests().testAllGateways();
    EXPECT_EQ(main().connectionTests().activeTests(), 3);
    EXPECT_EQ(cell(0, 3), QStringLiteral("正在连接"));
    EXPECT_EQ(testButton()->text(), QStringLiteral("停止"));
    waitForTests();
    EXPECT_TRUE(isFigure(cell(0, 3))) << cell(0, 3).toStdString();
    EXPECT_EQ(note(0), cell(0, 3));
    EXPECT_EQ(cell(1, 3), QStringLiteral("无法连接"));
    EXPECT_EQ(note(1), QStringLiteral("无法连接"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("连接超时"));
    EXPECT_EQ(note(2), QStringLiteral("连接超时"));
    EXPECT_EQ(testButton()->text(), QStringLiteral("测试"));

    // Every row now has a result, so testing untested rows starts nothing.
    main().connectionTests().testUntestedGateways();
    EXPECT_EQ(main().connectionTests().activeTests(), 0);

    // Only rows 1 and 2 lack a time, so two tests start and row 0 keeps its figure.
    main().connectionTests().testUnconnectedGateways();
    EXPECT_EQ(main().connectionTests().activeTests(), 2);
    EXPECT_TRUE(isFigure(cell(0, 3)));
    EXPECT_EQ(cell(1, 3), QStringLiteral("正在连接"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("正在连接"));
    waitForTests();
}

// A 10000 ms time-out against a dropping peer keeps all three tests running while the buttons are
// checked. Rows cannot be deleted or moved, modify stays enabled, and Test becomes a plain Stop
// command without a menu.
TEST_F(TestCommandsTest, WhileTestingRowsStayPutAndStopKeepsNotes) {
    LoopbackPeer dropping("127.0.0.204", kGamePort, LoopbackPeer::Mode::Dropping);
    startWith({"127.0.0.204", "127.0.0.204", "127.0.0.204"}, 10000);
    main().currentList().setTestResult(1, "35ms");

    main().connectionTests().testAllGateways();
    selectRows({1});
    EXPECT_FALSE(deleteButton()->isEnabled());
    EXPECT_FALSE(moveUpButton()->isEnabled());
    EXPECT_FALSE(moveDownButton()->isEnabled());
    EXPECT_TRUE(modifyButton()->isEnabled());
    EXPECT_EQ(testButton()->text(), QStringLiteral("停止"));
    EXPECT_EQ(testButton()->kind(), PictureButtonKind::Command);
    EXPECT_EQ(testButton()->menu(), nullptr);

    QElapsedTimer clock;
    clock.start();
    main().connectionTests().testSelectedGateways(); // the Test button, now Stop
    EXPECT_EQ(main().connectionTests().activeTests(), 0);
    spin(300);
    // An elapsed time under 5000 ms shows that stopping did not wait for the 10000 ms time-out.
    EXPECT_LT(clock.elapsed(), 5000);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cell(row, 3), QString()) << row;
    // Stopping clears the status cells, but row 1's earlier note 35ms survives, and untested row 0
    // has none.
    EXPECT_EQ(note(1), QStringLiteral("35ms"));
    EXPECT_EQ(note(0), QString());
    EXPECT_EQ(testButton()->text(), QStringLiteral("测试"));
    EXPECT_TRUE(deleteButton()->isEnabled());
}

// Switching to Diablo II stops all three tests at once. After 300 ms of events, its four rows
// carry no status or note, so no late result lands on the new list.
TEST_F(TestCommandsTest, GameSwitchStopsTestsAndLeavesTheNewListAlone) {
    LoopbackPeer dropping("127.0.0.205", kGamePort, LoopbackPeer::Mode::Dropping);
    startWith({"127.0.0.205", "127.0.0.205", "127.0.0.205"}, 10000);
    main().connectionTests().testAllGateways();
    ASSERT_EQ(main().connectionTests().activeTests(), 3);

    gameTabs()->setCurrentIndex(gkDiablo2);
    EXPECT_EQ(main().connectionTests().activeTests(), 0);
    EXPECT_EQ(testButton()->text(), QStringLiteral("测试"));
    spin(300);
    ASSERT_EQ(main().currentList().count(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(row, 3), QString()) << row;
        EXPECT_EQ(note(row), QString()) << row;
    }
}

TEST_F(TestCommandsTest, NothingStartsOnAnEmptyList) {
    startWith({}, 1000);
    main().connectionTests().testAllGateways();
    main().connectionTests().testSelectedGateways();
    EXPECT_EQ(main().connectionTests().activeTests(), 0);
}

// With a 30000 ms time-out against a dropping peer, stop() must return within 5000 ms rather than
// wait for it.
TEST_F(TestCommandsTest, ExitDoesNotWaitForATimeOut) {
    LoopbackPeer dropping("127.0.0.206", kGamePort, LoopbackPeer::Mode::Dropping);
    startWith({"127.0.0.206"}, 30000);
    main().connectionTests().testAllGateways();
    QElapsedTimer clock;
    clock.start();
    stop();
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
} // namespace vellicor::test
