/*
 * Looks up the entry dialog's labels, edits, up-down control and buttons by their object names and
 * types, so tests can reach them without the dialog exposing them. controlsOf() builds a fresh set
 * on each call.
 */
#pragma once

#include "editing/GatewayEntryDialog.h"
#include "ui/UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vellicor::test {

// The entry dialog's controls, found by their form names as a user's tool finds them.
struct EntryDialogControls {
    explicit EntryDialogControls(const GatewayEntryDialog& dialog)
        : nameLabel(find<QLabel>(dialog, "Label1")), nameEdit(find<QLineEdit>(dialog, "Edit1")),
          timeZoneLabel(find<QLabel>(dialog, "Label2")),
          timeZoneEdit(find<QLineEdit>(dialog, "Edit2")),
          timeZoneUpDown(find<UpDown>(dialog, "UpDown1")),
          addressLabel(find<QLabel>(dialog, "Label3")),
          addressEdit(find<QLineEdit>(dialog, "Edit3")),
          okButton(find<QPushButton>(dialog, "OKButton")),
          cancelButton(find<QPushButton>(dialog, "CancelButton")) {}

    QLabel* nameLabel;
    QLineEdit* nameEdit;
    QLabel* timeZoneLabel;
    QLineEdit* timeZoneEdit;
    UpDown* timeZoneUpDown;
    QLabel* addressLabel;
    QLineEdit* addressEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    template <typename Control>
    static Control* find(const GatewayEntryDialog& dialog, const char* objectName) {
        // findChild() searches the dialog's descendants and returns nullptr when no child matches
        // both the type and the name. A renamed or retyped control therefore turns up as a null
        // pointer in the test.
        return dialog.findChild<Control*>(QString::fromLatin1(objectName));
    }
};

inline EntryDialogControls controlsOf(const GatewayEntryDialog& dialog) {
    return EntryDialogControls(dialog);
}

} // namespace vellicor::test
