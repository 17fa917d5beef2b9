#pragma once

#include "editing/RegFileImportPreview.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace vellicor {

// Shows, before anything is written, what importing a .reg file adds to each game's list,
// what it skips and why, and what the limit leaves out; the user picks the games and whether
// the file's default gateway becomes the default.
class RegFileImportDialog : public QDialog {
public:
    RegFileImportDialog(const RegFileImportPreview& preview, QWidget* parent = nullptr);

    std::vector<GameKind> chosenGames() const;
    bool takesFileDefault() const;

    // Controls, found by their objectNames.
    std::array<QCheckBox*, kGameCount> gameBoxes{}; // ImportGame0..2
    QCheckBox* fileDefaultBox = nullptr;            // ImportFileDefault
    QStandardItemModel* previewModel = nullptr;     // per game a branch, per gateway a row
    QTreeView* previewList = nullptr;               // ImportPreview
    QLabel* notesLabel = nullptr;                   // ImportNotes
    QPushButton* okButton = nullptr;                // ImportOk
    QPushButton* cancelButton = nullptr;            // ImportCancel

private:
    void createControls();
    void showPlans();

    const RegFileImportPreview& preview_;
};

} // namespace vellicor
