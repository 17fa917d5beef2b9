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

#include <QTreeWidget>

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

namespace vellicor::test {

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
    QString cell(int row, int column) const;
    // A menu entry of the main window by its name.
    QAction* action(const char* objectName) const;
    // A control of the main window by its objectName; the test fails without it.
    template <typename Control> Control* control(const char* objectName) const {
        auto* found = forms->mainWindow->findChild<Control*>(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << objectName;
        return found;
    }
    QTreeWidget* gatewayList() const { return control<QTreeWidget>("ListView1"); }
    PictureButton* button(int number) const;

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
    FakeFolderDialogs folderDialogs;
    std::unique_ptr<ApplicationForms> forms;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::filesystem::path oldCwd_;
    std::optional<QByteArray> oldDataHome_;
};

} // namespace vellicor::test
