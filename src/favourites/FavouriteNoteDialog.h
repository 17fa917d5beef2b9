#pragma once

#include "data/GatewayRecord.h"

#include <QDialog>

#include <array>
#include <cstdint>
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

// Description and server type of favourites. The command fills the boxes from a favourite
// before each use and reads them after OK; the dialog keeps no favourite of its own.
class FavouriteNoteDialog : public QDialog {
public:
    static constexpr int kNoteBytes = 30; // the Note field, in GBK bytes
    static constexpr int kServerTypeCount = 5;

    explicit FavouriteNoteDialog(UserMessages& messages, QWidget* parent = nullptr);

    // The window the "说明" button opens on top of this one.
    void setServerTypesDialog(QDialog* dialog) { serverTypesDialog_ = dialog; }

    // Sets the description and the server type boxes from the favourite.
    void showFavourite(const GatewayRecord& favourite);
    // A byte no box can show (a type code above 4, a high nibble above 1) checks no type and
    // is kept until the user picks a type or changes the D2GS box.
    void setServerType(std::uint8_t serverType);
    // The byte the boxes give; nothing while they show a kept unknown byte.
    std::optional<std::uint8_t> chosenServerType() const;
    // The description as GBK bytes; only OK checks that GBK holds every character.
    std::string noteBytes() const;

    // Handlers.
    bool noteIsStorable();
    void showServerTypes();

    // Controls, named as the form names them.
    QGroupBox* serverTypeGroup = nullptr; // RadioGroup1
    QButtonGroup* serverTypeButtons = nullptr;
    std::array<QRadioButton*, kServerTypeCount> serverTypeItems{}; // ids are the type codes
    QCheckBox* d2gsCheckBox = nullptr;                             // CheckBox1
    QLabel* noteLabel = nullptr;                                   // Label1
    QLineEdit* noteEdit = nullptr;                                 // Edit1
    QPushButton* okButton = nullptr;                               // oxButton1
    QPushButton* cancelButton = nullptr;                           // oxButton2
    QPushButton* serverTypesButton = nullptr;                      // oxButton3

protected:
    void done(int result) override;

private:
    void createControls();
    void layOutControls();

    UserMessages& messages_;
    QDialog* serverTypesDialog_ = nullptr;
    std::optional<std::uint8_t> keptServerType_;
};

} // namespace vellicor
