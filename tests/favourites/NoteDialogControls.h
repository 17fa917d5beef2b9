/*
 * Holds non-owning pointers to the favourite note dialog's controls, looked up once by their form
 * object names, so tests can drive and read the dialog. A name that findChild does not match
 * leaves that pointer null, and every pointer is valid only while the dialog lives. controlsOf is
 * a shorthand for constructing it.
 */
#pragma once

#include "favourites/FavouriteNoteDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace vellicor::test {

// The note dialog's controls, found by their form names as a user's tool finds them.
struct NoteDialogControls {
    explicit NoteDialogControls(const FavouriteNoteDialog& dialog)
        : serverTypeGroup(find<QGroupBox>(dialog, "RadioGroup1")),
          serverTypeButtons(dialog.findChild<QButtonGroup*>()),
          d2gsCheckBox(find<QCheckBox>(dialog, "CheckBox1")),
          noteLabel(find<QLabel>(dialog, "Label1")), noteEdit(find<QLineEdit>(dialog, "Edit1")),
          okButton(find<QPushButton>(dialog, "oxButton1")),
          cancelButton(find<QPushButton>(dialog, "oxButton2")),
          serverTypesButton(find<QPushButton>(dialog, "oxButton3")) {
        // Radio buttons are named RadioGroup1Item0 up to one below kServerTypeCount, so each array
        // slot's index equals its server type code.
        for (int code = 0; code < kServerTypeCount; ++code)
            serverTypeItems[static_cast<std::size_t>(code)] =
                dialog.findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item%1").arg(code));
    }

    QGroupBox* serverTypeGroup;
    QButtonGroup* serverTypeButtons;
    // Brace-initialised to nulls; the constructor loop then fills every slot with findChild's
    // result, which stays null for a missing button.
    std::array<QRadioButton*, kServerTypeCount> serverTypeItems{};
    QCheckBox* d2gsCheckBox;
    QLabel* noteLabel;
    QLineEdit* noteEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* serverTypesButton;

private:
    template <typename Control>
    static Control* find(const FavouriteNoteDialog& dialog, const char* objectName) {
        // fromLatin1 is enough here because every object name passed in is plain ASCII.
        return dialog.findChild<Control*>(QString::fromLatin1(objectName));
    }
};

inline NoteDialogControls controlsOf(const FavouriteNoteDialog& dialog) {
    return NoteDialogControls(dialog);
}

} // namespace vellicor::test
