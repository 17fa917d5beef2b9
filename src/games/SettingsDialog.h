#pragma once

#include "games/GameFileDialog.h"
#include "games/SettingsValues.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vellicor {

class FileDialogs;
class Registry;
class UpDown;
class UserMessages;

// The settings dialog. The settings command loads it from the window's settings before each
// showing and takes its values after OK. Its game page also changes, for this showing only,
// the files it works on, and repairs the games' install entries and reports the WarCraft III
// build at once from them, through the window's registry, so they act on the prefix edited.
class SettingsDialog : public QDialog {
public:
    static constexpr int kMinTimeOut = 1; // seconds
    static constexpr int kMaxTimeOut = 999;

    SettingsDialog(Registry& registry, UserMessages& messages, FileDialogs& fileDialogs,
                   QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // The prefix the repair and the build report work on: the registry's, asked when asked.
    const std::filesystem::path& registryPrefix() const;

    void load(const SettingsValues& values);
    // Game files as the boxes show them; the time-out from the spin control.
    SettingsValues values() const;

    // Handlers.
    void prepareForShow();
    void timeOutEdited();
    void chooseGameFile(GameKind game);
    void repairRegistry(GameKind game);
    void showWar3BuildReport();

    // The files the game page's commands work on, by GameKind (GBK).
    const GameFiles& workingGameFiles() const { return workingGameFiles_; }

    // Controls, named as the form names them.
    QTabWidget* pages = nullptr;                          // PageControl1
    std::array<QLineEdit*, kGameCount> gameFileEdits{};   // Edit2, Edit3, Edit4
    std::array<QPushButton*, kGameCount> changeButtons{}; // oxButton3, 4, 5
    std::array<QPushButton*, kGameCount> repairButtons{}; // oxButton6, 7, 8
    QPushButton* buildReportButton = nullptr;             // oxButton9
    QLineEdit* timeOutEdit = nullptr;                     // Edit1
    UpDown* timeOutUpDown = nullptr;                      // UpDown1
    QCheckBox* multiSelectBox = nullptr;                  // CheckBox1
    QCheckBox* toolBarsBox = nullptr;                     // CheckBox2
    QCheckBox* saveOnExitBox = nullptr;                   // CheckBox3
    QCheckBox* favouritesBox = nullptr;                   // CheckBox4
    QPushButton* okButton = nullptr;                      // oxButton1
    QPushButton* cancelButton = nullptr;                  // oxButton2

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createGamePage();
    QWidget* createConnectionPage();
    QWidget* createViewPage();
    void layOutDialog();
    bool gameFilesCanBeStored();

    UserMessages& messages_;
    Registry& registry_;
    GameFileDialog fileDialog_;
    GameFiles shownGameFiles_;   // the window's, for the next showing
    GameFiles workingGameFiles_; // ConfigGameFiles
};

} // namespace vellicor
