/*
 * Tests the settings dialog as opened from the main window's settings button. On each show the
 * dialog loads the window's state: the time-out in whole seconds clamped to 1–999, the four view
 * flags, and the three game files converted from GBK into a working copy. OK writes the dialog
 * back to the window, including typed game file paths. Cancel discards everything, even files
 * picked with 更改, and the time-out box filters input as it is typed.
 */
#include "GamesFixture.h"

#include "FakePrefix.h"
#include "ui/GbkText.h"
#include "ui/UpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeView>

namespace vellicor::test {
namespace {

const std::string kSettingsKey = "Software\\Vellicor";

class SettingsDialogTest : public GamesFixture {
protected:
    // Written before start() so that the window reads the flag when it starts.
    void storeFlag(const char* name, bool on) {
        Registry reg = registry();
        ASSERT_TRUE(reg.openKey(kSettingsKey, KeyOpening::Create));
        reg.writeBool(name, on);
    }
    std::array<QString, kGameCount> editTexts(const SettingsDialog& dialog) const {
        std::array<QString, kGameCount> texts;
        for (std::size_t game = 0; game < texts.size(); ++game)
            texts[game] = dialog.gameFileEdits[game]->text();
        return texts;
    }
    // The window's own game files; changes made here reach the dialog at its next show.
    GameFiles& gameFiles() { return main().settings().gameFiles; }
};

TEST_F(SettingsDialogTest, TheTimeOutShowsInWholeSecondsWithinTheRange) {
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{10000, "10"},    {2500, "2"}, {1999, "1"}, {999999, "999"},
                 {1000000, "999"}, {500, "1"},  {0, "1"},    {-5000, "1"}};
    start();
    // Milliseconds are truncated to seconds and clamped: 2500 shows 2, 1999 shows 1, 1000000 shows
    // 999, and 500, 0 and -5000 all show 1.
    for (const auto& c : cases) {
        main().connectionTests().setTimeOut(c.stored);
        withSettings([&](SettingsDialog& dialog) {
            EXPECT_EQ(dialog.timeOutEdit->text(), QString::fromLatin1(c.shown)) << c.stored;
        });
    }
}

TEST_F(SettingsDialogTest, ItOpensOnTheWindowsViewOptionsAndGameFiles) {
    // A non-ASCII folder stored as GBK must come back into the box through fromGbk.
    const std::string chinese = gbkOf(driveC() / "\xe6\xb8\xb8\xe6\x88\x8f" / "war3.exe");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        storeFlag("ShowToolBar", on);
        storeFlag("AllowMultiSelect", on);
        storeFlag("SaveOnExit", on);
        storeFlag("ShowGatewayList", on);
        // Each pass starts a new window after storing the flags, and the stop() below ends it
        // before the next pass.
        start();
        gameFiles() = {chinese, "", "D:\\typed"};
        withSettings([&](SettingsDialog& dialog) {
            EXPECT_EQ(dialog.toolBarsBox->isChecked(), on);
            EXPECT_EQ(dialog.multiSelectBox->isChecked(), on);
            EXPECT_EQ(dialog.saveOnExitBox->isChecked(), on);
            EXPECT_EQ(dialog.favouritesBox->isChecked(), on);
            EXPECT_EQ(editTexts(dialog),
                      (std::array{fromGbk(chinese), QString(), QStringLiteral("D:\\typed")}));
            // The working copy starts out equal to the window's files.
            EXPECT_EQ(dialog.workingGameFiles(), gameFiles());
        });
        stop();
    }
}

TEST_F(SettingsDialogTest, TheGamePageComesFirstThenTheLastViewedStays) {
    start();
    withSettings([](SettingsDialog& dialog) {
        // The first show opens TabSheet3, the 游戏 tab at index 0; once index 2 has been viewed, the
        // dialog reopens on that page, TabSheet2, even though it was cancelled.
        EXPECT_EQ(dialog.pages->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
        EXPECT_EQ(dialog.pages->tabText(0), QStringLiteral("游戏"));
        EXPECT_EQ(dialog.pages->tabText(1), QStringLiteral("网络连接"));
        EXPECT_EQ(dialog.pages->tabText(2), QStringLiteral("界面"));
        dialog.pages->setCurrentIndex(2);
    });
    withSettings([](SettingsDialog& dialog) {
        EXPECT_EQ(dialog.pages->currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    });
}

TEST_F(SettingsDialogTest, TypedTimeOutsSnapToTheRange) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1500", "999"}, {"0", "1"}, {"-3", "1"}, {"25", "25"},
                 {"999", "999"},  {"1", "1"}, {"", ""}};
    start();
    withSettings([&](SettingsDialog& dialog) {
        // Text is clamped as it is set: 1500 becomes 999, 0 and -3 become 1, and empty stays
        // empty, all without a message box.
        for (const auto& c : cases) {
            dialog.timeOutEdit->setText(QString::fromLatin1(c.typed));
            EXPECT_EQ(dialog.timeOutEdit->text(), QString::fromLatin1(c.shown)) << c.typed;
        }
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettingsDialogTest, TheSpinControlStopsAtItsBounds) {
    start();
    withSettings([](SettingsDialog& dialog) {
        // Stepping past 999 or below 1 leaves the value at the edge.
        dialog.timeOutUpDown->setPosition(999);
        dialog.timeOutUpDown->stepBy(1);
        EXPECT_EQ(dialog.timeOutEdit->text(), QStringLiteral("999"));
        dialog.timeOutUpDown->setPosition(1);
        dialog.timeOutUpDown->stepBy(-1);
        EXPECT_EQ(dialog.timeOutEdit->text(), QStringLiteral("1"));
    });
}

// OK takes the spin control's position, in whole seconds.
TEST_F(SettingsDialogTest, OkSetsTheTimeOutInWholeSeconds) {
    const struct {
        int stored;
        const char* typed; // nullptr: left as shown
        int applied;
    } cases[] = {{2500, nullptr, 2000},
                 {10000, "30", 30000},
                 {10000, "1500", 999000},
                 {10000, "25x", 10000}};
    start();
    // OK applies the shown seconds times 1000. A stored 2500 shows as 2 and comes back as 2000. A
    // typed 1500 is clamped to 999 and applied as 999000. A typed 25x is not taken at all, so the
    // shown 10 gives 10000.
    for (const auto& c : cases) {
        main().connectionTests().setTimeOut(c.stored);
        withSettings([&](SettingsDialog& dialog) {
            if (c.typed)
                dialog.timeOutEdit->setText(QString::fromLatin1(c.typed));
            dialog.okButton->click();
        });
        EXPECT_EQ(main().connectionTests().timeOut(), c.applied) << c.stored << " " << c.typed;
    }
}

// Keys that are no digits never get in, so no box interrupts the typing; the number counts.
TEST_F(SettingsDialogTest, TheTimeOutBoxTakesDigitsOnly) {
    start();
    withSettings([](SettingsDialog& dialog) {
        dialog.timeOutEdit->clear();
        // Only 2 and 5 get through, so OK applies 25 seconds as 25000.
        for (const char* key : {"2", "a", "-", " ", "5", "秒"})
            dialog.timeOutEdit->insert(QString::fromUtf8(key));
        EXPECT_EQ(dialog.timeOutEdit->text(), QStringLiteral("25"));
        dialog.okButton->click();
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(main().connectionTests().timeOut(), 25000);
}

TEST_F(SettingsDialogTest, OkAppliesTheViewOptionsAndTheTypedFiles) {
    start();
    auto* gatewayPane = control<QWidget>("TabControl1Pane");
    auto* label = control<QLabel>("Label1");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        withSettings([&](SettingsDialog& dialog) {
            dialog.toolBarsBox->setChecked(on);
            dialog.favouritesBox->setChecked(on);
            dialog.multiSelectBox->setChecked(on);
            dialog.saveOnExitBox->setChecked(on);
            // OK takes a typed path straight into the window's files.
            dialog.gameFileEdits[1]->setText(on ? QStringLiteral("D:\\D2\\Game.exe") : QString());
            dialog.okButton->click();
        });
        // Activating the layouts now puts the new visibility into the geometry read below, without
        // waiting for the event loop.
        main().layout()->activate();
        gatewayPane->layout()->activate();
        for (const char* name : {"PageScroller1", "PageScroller2"})
            EXPECT_EQ(control<QScrollArea>(name)->isHidden(), !on) << name;
        EXPECT_EQ(favouritePane()->isHidden(), !on);
        for (const char* name : {"ListView1", "ListView2"})
            EXPECT_EQ(control<QTreeView>(name)->selectionMode() ==
                          QAbstractItemView::ExtendedSelection,
                      on)
                << name;
        EXPECT_EQ(main().settings().saveOnExit, on);
        EXPECT_EQ(gameFiles()[1], on ? "D:\\D2\\Game.exe" : "");
        // The heading moves to the top without the toolbar; the arrows stay on it.
        EXPECT_EQ(label->y() > 60, on) << label->y();
        // Measured in gatewayPane's coordinates, each arrow sits 2 pixels below the top of the
        // heading.
        for (const char* name : {"SpeedButton1", "SpeedButton2"})
            EXPECT_EQ(control<QWidget>(name)->mapTo(gatewayPane, QPoint()).y(), label->y() + 2)
                << name;
    }
}

TEST_F(SettingsDialogTest, CancelChangesNothing) {
    const auto chosen = makeFile(driveC() / "w3" / "war3.exe");
    start();
    gameFiles() = {"old", "", ""};
    main().connectionTests().setTimeOut(7000);
    withSettings([&](SettingsDialog& dialog) {
        // Queued before the click; the file dialog returns it as the chosen file.
        fileDialogs.openAnswers = {QString::fromStdString(chosen.string())};
        dialog.changeButtons[0]->click();
        EXPECT_EQ(dialog.gameFileEdits[0]->text(), QString::fromStdString(chosen.string()));
        dialog.timeOutEdit->setText(QStringLiteral("3"));
        dialog.toolBarsBox->setChecked(false);
        dialog.favouritesBox->setChecked(false);
        dialog.multiSelectBox->setChecked(false);
        dialog.saveOnExitBox->setChecked(false);
        dialog.cancelButton->click();
    });
    // After start the toolbar and favourites show and saveOnExit is on, so applying the cleared
    // boxes would have changed these checks.
    EXPECT_EQ(gameFiles(), (GameFiles{"old", "", ""}));
    EXPECT_EQ(main().connectionTests().timeOut(), 7000);
    EXPECT_FALSE(control<QScrollArea>("PageScroller1")->isHidden());
    EXPECT_FALSE(favouritePane()->isHidden());
    EXPECT_TRUE(main().settings().saveOnExit);
    // Each show reloads the working copy from the window, which drops the cancelled pick.
    withSettings([](SettingsDialog& dialog) {
        EXPECT_EQ(dialog.gameFileEdits[0]->text(), QStringLiteral("old")) << "the old path again";
        EXPECT_EQ(dialog.workingGameFiles()[0], "old");
    });
}

// The box shows the working copy after 更改, accepted or not, replacing typed text.
TEST_F(SettingsDialogTest, ChangeButtonsWorkOnTheWorkingCopy) {
    const auto current = makeFile(driveC() / "sc" / "StarCraft.exe");
    const auto other = makeFile(driveC() / "sc" / "other.lnk");
    start();
    gameFiles()[2] = gbkOf(current);
    withSettings([&](SettingsDialog& dialog) {
        dialog.gameFileEdits[2]->setText(QStringLiteral("typed"));
        // nullopt stands for a cancelled file dialog; the box falls back to the working copy and
        // the typed text is dropped.
        fileDialogs.openAnswers = {std::nullopt};
        dialog.changeButtons[2]->click();
        EXPECT_EQ(dialog.gameFileEdits[2]->text(), QString::fromStdString(current.string()));
        ASSERT_EQ(fileDialogs.openRequests.size(), 1u);
        // The file dialog opens on the current working file.
        EXPECT_EQ(fileDialogs.openRequests[0].fileName, QString::fromStdString(current.string()));

        fileDialogs.openAnswers = {QString::fromStdString(other.string())};
        dialog.changeButtons[2]->click();
        EXPECT_EQ(dialog.gameFileEdits[2]->text(), QString::fromStdString(other.string()));
        // The working copy holds the pick as GBK.
        EXPECT_EQ(dialog.workingGameFiles()[2], gbkOf(other));
        EXPECT_EQ(gameFiles()[2], gbkOf(current)) << "the window's file changes only on OK";
        dialog.okButton->click();
    });
    EXPECT_EQ(gameFiles()[2], gbkOf(other));
}

// Stored as GBK it would come back with '?' in its names.
TEST_F(SettingsDialogTest, OkRefusesATypedPathGbkCannotHold) {
    start();
    withSettings([&](SettingsDialog& dialog) {
        // This character lies outside GBK, so OK is refused: the dialog stays open with one 设置
        // box, and the window's file stays empty.
        dialog.gameFileEdits[1]->setText(QStringLiteral("C:\\\U0001F3AE\\game.exe"));
        dialog.okButton->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("设置"));
    });
    EXPECT_EQ(gameFiles()[1], "");
}

} // namespace
} // namespace vellicor::test
