#pragma once

#include "data/GatewayTables.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vellicor {

class UserMessages;

// What the dialog gives back after OK.
struct FavouriteNoteEntry {
    std::string note; // GBK bytes
    // Nothing while the boxes show a kept unknown byte: the favourites keep theirs.
    std::optional<std::uint8_t> serverType;
};

// Description and server type of favourites. The command loads a favourite before each use and
// takes the entry after OK; the dialog keeps no favourite of its own.
class FavouriteNoteDialog : public QDialog {
public:
    explicit FavouriteNoteDialog(UserMessages& messages, QWidget* parent = nullptr);

    // The window the "说明" button opens on top of this one.
    // It is made when the button is first clicked.
    void setServerTypesDialog(std::function<QDialog&()> dialog) {
        serverTypesDialog_ = std::move(dialog);
    }

    // Sets the description and the server type boxes from the favourite. A server type no box
    // can show (a type code above 4, a high nibble above 1) checks no type and is kept until
    // the user picks a type or changes the D2GS box.
    void load(const GatewayRecord& favourite);
    // The description (only OK checks that GBK holds every character) and the server type.
    FavouriteNoteEntry entry() const;

protected:
    void done(int result) override;

private:
    void createControls();
    void layOutControls();
    void setServerType(std::uint8_t serverType);
    bool noteIsStorable();
    void showServerTypes();

    // Controls; each carries its form name as its objectName.
    QGroupBox* serverTypeGroup = nullptr; // RadioGroup1
    QButtonGroup* serverTypeButtons = nullptr;
    std::array<QRadioButton*, kServerTypeCount> serverTypeItems{}; // RadioGroup1Item0..4
    QCheckBox* d2gsCheckBox = nullptr;                             // CheckBox1
    QLabel* noteLabel = nullptr;                                   // Label1
    QLineEdit* noteEdit = nullptr;                                 // Edit1
    QPushButton* okButton = nullptr;                               // oxButton1
    QPushButton* cancelButton = nullptr;                           // oxButton2
    QPushButton* serverTypesButton = nullptr;                      // oxButton3

    UserMessages& messages_;
    std::function<QDialog&()> serverTypesDialog_;
    std::optional<std::uint8_t> keptServerType_;
};

} // namespace vellicor
