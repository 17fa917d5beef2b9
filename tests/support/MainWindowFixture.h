#pragma once

#include "FakeFileDialogs.h"
#include "FakeFolderDialogs.h"
#include "FakeUserMessages.h"
#include "app/ApplicationForms.h"
#include "app/PictureButton.h"
#include "editing/EditingCommands.h"
#include "editing/RegFileExport.h"
#include "platform/registry/Registry.h"
#include "tester/ConnectionTests.h"

#include <QTreeView>

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QTabBar;
class QToolButton;

namespace vellicor::test {

// Selects the rows of a report list, as clicks with Ctrl would.
void selectViewRows(QTreeView* view, std::initializer_list<int> rows);
// The text a report list's model gives for the cell, as the view shows it.
QString viewCell(const QTreeView* view, int row, int column);

// The real forms on a temporary registry prefix and working folder, with
// message boxes and file dialogs answered by the test.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the forms as the program does at start-up, on a screen screenWidth wide and
    // four fifths of that high.
    void start(int screenWidth = 1280);
    // Destroys them as the program does at exit (the settings are written).
    void stop();

    std::filesystem::path prefix() const;
    std::filesystem::path workDir() const;
    // The program's data folder ($XDG_DATA_HOME/vellicor), inside the test's folder.
    std::filesystem::path dataDir() const;
    // A registry access object of the test's own on the same prefix.
    Registry registry() const;
    // Bytes of the selected game's stored value as written, or nothing.
    std::string storedValue(RootKey root, const std::string& key, const std::string& name) const;

    void selectRows(std::initializer_list<int> rows);
    // The text of a cell of the current list as the view shows it.
    QString cell(int row, int column) const;
    int shownRowCount() const;
    // A menu entry of the main window by its name.
    QAction* action(const char* objectName) const;
    // A control of the main window by its objectName; the test fails without it.
    template <typename Control> Control* control(const char* objectName) const {
        auto* found = forms->mainWindow->findChild<Control*>(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found;
    }
    QTreeView* gatewayList() const { return control<QTreeView>("ListView1"); }
    PictureButton* button(int number) const;

    // The controls the tests use, each named once.
    PictureButton* runButton() const { return button(0); }
    PictureButton* addButton() const { return button(1); }
    PictureButton* modifyButton() const { return button(2); }
    PictureButton* deleteButton() const { return button(3); }
    PictureButton* testButton() const { return button(4); }
    PictureButton* exportButton() const { return button(5); }
    PictureButton* copyButton() const { return button(6); }
    PictureButton* settingsButton() const { return button(7); }
    PictureButton* addToCurrentButton() const { return button(11); }
    PictureButton* deleteFavouriteButton() const { return button(12); }
    PictureButton* editNoteButton() const { return button(13); }
    PictureButton* exportListButton() const { return button(14); }
    PictureButton* importListButton() const { return button(15); }
    PictureButton* serverTypesButton() const { return button(16); }
    QToolButton* moveUpButton() const { return control<QToolButton>("SpeedButton1"); }
    QToolButton* moveDownButton() const { return control<QToolButton>("SpeedButton2"); }
    QTabBar* gameTabs() const { return control<QTabBar>("TabControl1"); }
    QTabBar* categoryTabs() const { return control<QTabBar>("TabControl2"); }
    QWidget* favouritePane() const { return control<QWidget>("TabControl2Pane"); }
    // PopupMenu1, on Button6.
    QAction* copyToFavouritesItem() const { return action("N1"); }
    QAction* copyToFirstGameItem() const { return action("G1"); }
    QAction* copyToSecondGameItem() const { return action("G2"); }
    // PopupMenu2, on Button0's arrow.
    QAction* runGameItem() const { return action("N2"); }
    QAction* changeGameFileItem() const { return action("N3"); }
    // PopupMenu3, on Button5.
    QAction* exportSelectedItem() const { return action("N4"); }
    QAction* exportAllItem() const { return action("N5"); }
    QAction* importRegFileItem() const { return action("ImportRegFile1"); }
    // PopupMenu4, on Button4's arrow.
    QAction* testSelectedItem() const { return action("N6"); }
    // PopupMenu6, the current list's menu while no row is selected.
    QAction* addItem() const { return action("A1"); }
    QAction* testAllListMenu() const { return action("Gateway1"); } // the "测试(&D)" submenu
    QAction* exportAllListItem() const { return action("Gateway2"); }
    QAction* importRegFileListItem() const { return action("ImportRegFile3"); }
    QAction* switchPrefixItem() const { return action("SwitchPrefix1"); }
    // PopupMenu7, the current list's menu while rows are selected.
    QAction* setDefaultItem() const { return action("S1"); }
    QAction* modifyItem() const { return action("M1"); }
    QAction* deleteItem() const { return action("N10"); }
    QAction* exportSelectedSelectionItem() const { return action("Gateway4"); }
    QAction* exportAllSelectionItem() const { return action("Gateway5"); }
    QAction* copyToFavouritesSelectionItem() const { return action("N13"); }
    QAction* copyToFirstGameSelectionItem() const { return action("G11"); }
    QAction* copyToSecondGameSelectionItem() const { return action("G12"); }
    // PopupMenu9, the favourites' menu while no row is selected.
    QAction* exportListItem() const { return action("N14"); }
    QAction* importListItem() const { return action("I1"); }
    QAction* serverTypesItem() const { return action("S2"); }
    // PopupMenu10, the favourites' menu while rows are selected.
    QAction* addToCurrentItem() const { return action("N16"); }
    QAction* deleteFavouriteItem() const { return action("R1"); }
    QAction* editNoteItem() const { return action("M2"); }
    QAction* importListSelectionItem() const { return action("MenuItem13"); }
    QAction* serverTypesSelectionItem() const { return action("S3"); }

    // Runs act on the dialog as soon as a command shows it modally, counting the showings. A
    // dialog still open afterwards (a refused OK) is cancelled, so the command always ends.
    template <typename Dialog>
    static void whenShown(Dialog& dialog, std::function<void(Dialog&)> act, int& shows) {
        QTimer::singleShot(0, &dialog, [&dialog, act, &shows] {
            if (!dialog.isVisible())
                return;
            ++shows;
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
    }

    MainWindow& main() { return *forms->mainWindow; }

    FakeUserMessages messages;
    FakeFileDialogs fileDialogs;
    // Files the program started, in order, and the Wine prefix each was started in; nothing
    // really starts. Each start gets startAnswer.
    std::vector<std::filesystem::path> startedFiles;
    std::vector<std::filesystem::path> startedPrefixes;
    StartResult startAnswer{true, {}};
    // How long the window's writes wait for another program's lock of the prefix.
    std::chrono::milliseconds lockWait = PrefixLock::kDefaultWait;
    FakeFolderDialogs folderDialogs;
    std::unique_ptr<ApplicationForms> forms;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::filesystem::path oldCwd_;
    std::optional<QByteArray> oldDataHome_;
};

} // namespace vellicor::test
